/*
 * Builds the FMM390 window on a TDMM390 module created for a given design, with a toolbar combo
 * listing the model's designs. Choosing another design closes this window and opens a new one in
 * that design. The new window reselects the taxpayer that was shown, if any. Besides the head
 * marks, the statistics page and the representatives page, one scrollable page of box groups is
 * built for each page of the form description.
 */
#include "returns/periodic/TFMM390.h"

#include "framework/CharacterFilter.h"
#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/Design.h"
#include "returns/periodic/BoxGridWidget.h"
#include "returns/periodic/TDMM390.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// One activity row: titulo labels it and sufijo builds its field names. The rows after "Otras"
// have empty titles, so only the first two rows carry a label.
struct Actividad {
    const char* titulo;
    const char* sufijo;
};
const Actividad kActividades[] = {{"Principal", "AP"},   {"Otras", "IAE1"}, {"", "IAE2"},
                                  {"", "IAE3"},          {"", "IAE4"},      {"", "IAE5"}};

} // namespace

TFMM390::TFMM390(FormManager& manager, const Design* diseno)
    : PeriodicReturnForm(manager, manager.modules().CreaModuloDatos<TDMM390>(diseno)) {
    setObjectName(QStringLiteral("FMM390"));
    CBDiseno = new QComboBox;
    CBDiseno->setObjectName(QStringLiteral("CBDiseno"));
    CBDiseno->setToolTip(QStringLiteral("El diseño de la Agencia en que se muestra y graba la "
                                        "declaración"));
    // A copy of the model's design list fills the combo in order, so a combo index is also an
    // index into this copy.
    const auto disenos = dm().model().disenos;
    for (const Design& d : disenos)
        CBDiseno->addItem(d.nombre);
    CBDiseno->setCurrentText(dm().diseno().nombre);
    // The lambda keeps its own copy of the list and indexes it with the chosen row; the reopening
    // runs inside run().
    connect(CBDiseno, &QComboBox::activated, this, [this, disenos](int i) {
        if (&disenos[size_t(i)] != &dm().diseno())
            run([&] { ponEnDiseno(disenos[size_t(i)]); });
    });
    // On the bar, beside the commands: a stored return is put in another design as it is.
    TBMain->addSeparator();
    TBMain->addWidget(new QLabel(QStringLiteral(" Diseño ")));
    TBMain->addWidget(CBDiseno);
    cabecera()->addStretch();
    marcas();
    paginaEstadisticos();
    paginaRepresentantes();
    // Up to three groups side by side; more in two columns.
    for (const Ficha::Pagina& pagina : description().paginas) {
        const int grupos = int(pagina.grupos.size());
        paginaCasillas(pagina, grupos <= 3 ? grupos : 2);
    }
    resize(1340, 696);
}

void TFMM390::ponEnDiseno(const Design& diseno) {
    db::DataSet& ds = dm().QMaestro;
    // The taxpayer is read only from an open, non-empty data set; 0 means there is no record to
    // look for afterwards.
    const int contribuyente =
        ds.active() && !ds.isEmpty() ? ds.field(QStringLiteral("CONTRIBUYENTE")).asInteger() : 0;
    // The manager is taken before close(), because the new window is opened through it after this
    // one has closed.
    FormManager& gestor = manager();
    // Closing asks about an edit not saved; a refusal keeps the window as it is.
    if (!close()) {
        // The combo already shows the refused choice, so it is set back to the design still in
        // use.
        CBDiseno->setCurrentText(dm().diseno().nombre);
        return;
    }
    TFMM390& nueva = gestor.MuestraFormulario<TFMM390>(nullptr, &diseno);
    // Reselects the previous taxpayer by its CONTRIBUYENTE value in the new window's master data.
    if (contribuyente)
        nueva.dm().QMaestro.locate(QStringLiteral("CONTRIBUYENTE"), {contribuyente});
}

// Under the head: the earlier return's number and the taxpayer's marks, as the return's
// design words them: two beside the number, the others below.
void TFMM390::marcas() {
    db::DataSet& ds = dm().QMaestro;
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Nº identificativo declaración anterior")), 0, 0);
    auto* justificante = new DBEdit(ds, QStringLiteral("JUSTIFICANTE"), prompts());
    justificante->setMinimumWidth(140);
    grid->addWidget(justificante, 0, 1);
    const auto& marcas = description().marcas;
    // With four marks, marks 0 and 1 go to row 0, columns 2 and 3. Mark 2 goes to row 1, columns
    // 0–1, and mark 3 to row 1, columns 2–3.
    for (size_t i = 0; i < marcas.size(); ++i) {
        auto* marca = new DBCheckBox(QString::fromUtf8(marcas[i].rotulo), ds,
                                     QLatin1String(marcas[i].campo), prompts());
        if (i < 2)
            grid->addWidget(marca, 0, int(i) + 2);
        else
            grid->addWidget(marca, 1, 2 * int(i - 2), 1, 2);
    }
    // Column 4 takes the spare width, so the number and the first marks keep their natural size.
    grid->setColumnStretch(4, 1);
    ficha()->addLayout(grid);
}

// The activities with their headings (F2 searches the headings), model 347, the joint
// declaration and the capture.
void TFMM390::paginaEstadisticos() {
    db::DataSet& ds = dm().QMaestro;
    auto* layout = new QVBoxLayout(pagina(QStringLiteral("D.Estadísticos (3)")));
    auto* actividades = new QGroupBox(QStringLiteral("Actividades"));
    auto* grid = new QGridLayout(actividades);
    grid->addWidget(new QLabel(QStringLiteral("Clave")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Epígrafe I.A.E.")), 0, 3);
    int r = 1;
    for (const Actividad& a : kActividades) {
        const QString sufijo = QLatin1String(a.sufijo);
        auto* titulo = new DBEdit(ds, QStringLiteral("TITULO_") + sufijo, prompts());
        // Each title edit gets a CharacterFilter of kind kAlphanumeric, parented to the edit
        // itself.
        titulo->installEventFilter(new CharacterFilter(CharacterFilter::kAlphanumeric, titulo));
        titulo->setMinimumWidth(300);
        auto* clave = new DBEdit(ds, QStringLiteral("CLAVE_") + sufijo, prompts());
        clave->setMaximumWidth(30);
        auto* epigrafe =
            buscaEpigrafe(ds, QStringLiteral("EPIGRAFE_") + sufijo, Epigrafes::Completos);
        grid->addWidget(new QLabel(QString::fromUtf8(a.titulo)), r, 0);
        grid->addWidget(titulo, r, 1);
        grid->addWidget(clave, r, 2);
        grid->addWidget(epigrafe, r, 3);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    layout->addWidget(actividades);
    auto* mod347 = new DBCheckBox(
        QStringLiteral("Si ha efectuado operaciones por las que tenga que presentar la declaración "
                       "anual de operaciones con terceras personas, marque una x"),
        ds, QStringLiteral("MOD347"), prompts());
    layout->addWidget(mod347);
    auto* conjunta = new QGroupBox(QStringLiteral("Declaración conjunta"));
    auto* fila = new QHBoxLayout(conjunta);
    fila->addWidget(new QLabel(QStringLiteral("N.I.F.")));
    auto* nif = new DBEdit(ds, QStringLiteral("NIF_CONJUNTA"), prompts());
    nif->setMaximumWidth(110);
    fila->addWidget(nif);
    fila->addWidget(new QLabel(QStringLiteral("Razón social")));
    fila->addWidget(new DBEdit(ds, QStringLiteral("RAZON_CONJUNTA"), prompts()), 1);
    layout->addWidget(conjunta);
    botonCaptura();
    layout->addStretch();
}

// The representative of a person from the register, and an entity's legal representatives.
void TFMM390::paginaRepresentantes() {
    db::DataSet& ds = dm().QMaestro;
    auto* layout = new QVBoxLayout(pagina(QStringLiteral("Representantes y firma (4)")));
    auto* personas = new QGroupBox(QStringLiteral("Personas Físicas y Comunidades de Bienes"));
    auto* fila = new QHBoxLayout(personas);
    auto* representante =
        new TDBEDITFIND(ds, QStringLiteral("REPRESENTANTE"), prompts(),
                        Lookup::named(QStringLiteral("T_CONTRIBUYENTES"),
                                      QStringLiteral("CONTRIBUYENTE"), QStringLiteral("TITULO")));
    representante->setMaximumWidth(80);
    auto* nombre = new QLineEdit;
    representante->setLookUpEdit(nombre);
    fila->addWidget(new QLabel(QStringLiteral("Representante")));
    fila->addWidget(representante);
    fila->addWidget(nombre, 1);
    fila->addWidget(new QLabel(QStringLiteral("Fecha")));
    auto* fecha = new DBEdit(ds, QStringLiteral("FECHA"), prompts());
    fecha->setMaximumWidth(100);
    fila->addWidget(fecha);
    layout->addWidget(personas);
    auto* entidades = new QGroupBox(QStringLiteral("Representantes legales"));
    auto* grid = new QGridLayout(entidades);
    const char* const titulos[] = {"Nombre", "N.I.F.", "Fecha Poder", "Notaria"};
    const char* const campos[] = {"TITULO_RP", "NIF_RP", "PODER_RP", "NOTARIA_RP"};
    // A header row for the legal representatives, then three rows of four edits whose field names
    // take the row number: row 2 edits TITULO_RP2, NIF_RP2, PODER_RP2 and NOTARIA_RP2.
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(titulos[c])), 0, c);
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 4; ++c)
            grid->addWidget(new DBEdit(ds, QLatin1String(campos[c]) + QString::number(r),
                                       prompts()),
                            r, c);
    grid->setColumnStretch(0, 1);
    layout->addWidget(entidades);
    layout->addStretch();
}

void TFMM390::paginaCasillas(const Ficha::Pagina& pagina, int columnas) {
    const auto& grupos = pagina.grupos;
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* contenido = new QWidget;
    auto* grid = new QGridLayout(contenido);
    // Group i goes to row i / columnas and column i % columnas, aligned to the top: with 2
    // columns, group 3 sits at row 1, column 1.
    for (size_t i = 0; i < grupos.size(); ++i)
        grid->addWidget(new BoxGridWidget(*grupos[i], dm(), prompts()), int(i) / columnas,
                        int(i) % columnas, Qt::AlignTop);
    for (int c = 0; c < columnas; ++c)
        grid->setColumnStretch(c, 1);
    // Stretches the first row after the last group, so the groups stay packed at the top: 5 groups
    // in 2 columns fill rows 0 to 2, and row 3 takes the stretch.
    grid->setRowStretch(int(grupos.size() + columnas - 1) / columnas, 1);
    area->setWidget(contenido);
    (new QVBoxLayout(this->pagina(QString::fromUtf8(pagina.titulo))))->addWidget(area);
}
