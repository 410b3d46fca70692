/*
 * Builds the editing window for model 303 on a TDMM300 data module. It holds the identification
 * answers and insolvency panel in the head, then the box pages, the result page and the payment
 * page. A fourth-quarter page is bound to the separate QDetalle4T data set with its own navigator.
 * Several widgets are kept as members while the pages are built, so three refresh methods can
 * enable or disable them. The insolvency panel follows its check box; the earlier-return number
 * and box 70 follow the complementary check box; the no-activity box follows the value of C371.
 */
#include "returns/periodic/TFMM300.h"

#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/periodic/BoxGridWidget.h"
#include "returns/periodic/Ficha.h"
#include "returns/periodic/TDMM300.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// One question on the identification group: the master field its check box writes and the question
// text.
struct Pregunta {
    const char* campo;
    const char* texto;
};

// Eight questions. grupoIdentificacion lays them out four per column, so this order decides the
// column each lands in.
const Pregunta kPreguntas[] = {
    {"RDM", "¿Está inscrito en el Registro de devolución mensual (Art. 30 RIVA)?"},
    {"SOLO_SIMPLIFICADO", "¿Tributa exclusivamente en régimen simplificado?"},
    {"ES_CONJUNTA", "¿Es autoliquidación conjunta?"},
    {"ES_CONCURSO_ACREEDORES",
     "¿Ha sido declarado en concurso de acreedores en el presente período de liquidación?"},
    {"RECC", "¿Ha optado por el régimen especial del criterio de Caja (art. 163 undecies LIVA)?"},
    {"DESTINATARIO_CC",
     "¿Es destinatario de operaciones a las que se aplique el régimen especial  del criterio "
     "de caja"},
    {"ES_PRORRATA", "Opción por la aplicación de la prorrata especial (artículo 103.Dos.1º LIVA) ."},
    {"REVOCA_PRORRATA",
     "Revocación de la opción por la aplicación de la prorrata especial (artículo 103.Dos.1º "
     "LIVA)"},
};

// One activity row: the suffix builds its QDetalle4T field names after TITULO_, CLAVE_ and
// EPIGRAFE_, and the title labels the row.
struct Actividad {
    const char* sufijo;
    const char* titulo;
};

const Actividad kActividades[] = {
    {"AP", "Actividad principal"}, {"IAE1", "Otras actividades 1"},
    {"IAE2", "Otras actividades 2"}, {"IAE3", "Otras actividades 3"},
    {"IAE4", "Otras actividades 4"}, {"IAE5", "Otras actividades 5"},
};

} // namespace

TFMM300::TFMM300(FormManager& manager)
    : PeriodicReturnForm(manager, manager.modules().CreaModuloDatos<TDMM300>()) {
    setObjectName(QStringLiteral("FMM300"));
    cabecera()->addStretch();
    grupoIdentificacion();
    // paginaDeCasillas(0, true) returns the first box page's grid, and its C301 box becomes the
    // navigator's EditaControl.
    NavMain->EditaControl = paginaDeCasillas(0, true)->box(QStringLiteral("C301"));
    paginaDeCasillas(1);
    paginaResultado();
    paginaOtros();
    paginaCuartoTrimestre();

    // Changing record or data set state rechecks the no-activity box. Among field edits only C371
    // matters, so the others are filtered out by name.
    db::DataSet& ds = dm().QMaestro;
    for (auto signal : {&db::DataSet::currentChanged, &db::DataSet::stateChanged})
        connect(&ds, signal, this, [this] { muestraSinActividad(); });
    connect(&ds, &db::DataSet::fieldChanged, this, [this](db::Field* f) {
        if (f && f->name() == u"C371")
            muestraSinActividad();
    });
    // These run after every page exists, since they use CBConcurso, PConcurso, CBComplementaria,
    // EJustificante, DBResultadoAnterior and CBSinActividad, all created by the builders above.
    muestraConcurso();
    muestraComplementaria();
    muestraSinActividad();
    resize(1340, 696);
}

// Valid because the constructor hands the base a module created as TDMM300.
TDMM300& TFMM300::dm300() const {
    return static_cast<TDMM300&>(dm());
}

void TFMM300::grupoIdentificacion() {
    auto* group = new QGroupBox(QStringLiteral("Identificación"));
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    int at = 0;
    for (const Pregunta& p : kPreguntas) {
        // Each question box is given "1" and "2" as its two stored values, unlike the other check
        // boxes of this form.
        auto* box = new DBCheckBox(QString::fromUtf8(p.texto), dm().QMaestro,
                                   QLatin1String(p.campo), prompts(), QStringLiteral("1"),
                                   QStringLiteral("2"));
        // at % 4 gives the row and at / 4 the column: the fifth question (at = 4) lands at row 0,
        // column 1, and the eighth (at = 7) at row 3, column 1.
        grid->addWidget(box, at % 4, at / 4);
        // Compares text contents, not pointers, to find the insolvency question and keep its box.
        if (p.campo == std::string_view("ES_CONCURSO_ACREEDORES"))
            CBConcurso = box;
        ++at;
    }
    // Connected after the loop, because CBConcurso is only set inside it.
    connect(CBConcurso, &QCheckBox::toggled, this, [this] { muestraConcurso(); });

    PConcurso = new QWidget;
    auto* panel = new QHBoxLayout(PConcurso);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* fecha = new DBEdit(dm().QMaestro, QStringLiteral("FECHA_CONCURSO"), prompts());
    fecha->setMaximumWidth(100);
    panel->addWidget(new QLabel(QStringLiteral("Fecha del auto")));
    panel->addWidget(fecha);
    auto* nota = new QLabel(QStringLiteral("Si se ha dictado auto de declaración de concurso en "
                                           "este período indique el tipo de autoliquidación"));
    panel->addWidget(nota, 1);
    panel->addWidget(new TDBComboBoxVC(
        dm().QMaestro, QStringLiteral("AUTO_CONCURSO"), prompts(),
        {QStringLiteral(" "), QStringLiteral("SI Preconcursal"), QStringLiteral("SI Postconcursal")},
        {QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("2")}));
    // Row 4 is the first row under the four question rows, spanning both columns.
    grid->addWidget(PConcurso, 4, 0, 1, 2);
    ficha()->addWidget(group);
}

void TFMM300::paginaResultado() {
    auto* layout = new QHBoxLayout(pagina(description().pagina(2)));
    auto* informacion = new QVBoxLayout;
    informacion->addWidget(new BoxGridWidget(description().grupo(2, 0), dm(), prompts()));
    informacion->addStretch();
    auto* resultado = new BoxGridWidget(description().grupo(2, 1), dm(), prompts());
    // Box C370 is kept so that muestraComplementaria can enable it only for a complementary
    // return.
    DBResultadoAnterior = resultado->box(QStringLiteral("C370"));
    DBResultadoAnterior->setObjectName(QStringLiteral("DBResultadoAnterior"));
    auto* columna = new QVBoxLayout;
    columna->addWidget(resultado);
    columna->addStretch();
    layout->addLayout(informacion, 1);
    layout->addLayout(columna, 1);
}

void TFMM300::paginaOtros() {
    // paginaOtrosDatos builds the payment page for field C371 and returns its layout; the
    // no-activity box and the complementary group are appended to it.
    QVBoxLayout* layout = paginaOtrosDatos("Ingreso (71)", "C371", "(Casilla 71)");
    CBSinActividad =
        new DBCheckBox(QStringLiteral("haga clic en esta casilla si la empresa está sin actividad"),
                       dm().QMaestro, QStringLiteral("MA"), prompts());
    layout->addWidget(CBSinActividad);

    auto* complementaria = new QGroupBox(QStringLiteral("Autoliquidación complementaria"));
    auto* grid = new QGridLayout(complementaria);
    CBComplementaria = new DBCheckBox(QStringLiteral("Autoliquidación complementaria "),
                                      dm().QMaestro, QStringLiteral("C801"), prompts());
    connect(CBComplementaria, &QCheckBox::toggled, this, [this] { muestraComplementaria(); });
    auto* explicacion = new QLabel(
        QStringLiteral("Si esta autoliquidación es complementaria de otra autoliquidación anterior "
                       "correspondiente al mismo concepto, ejercicio y período, indíquelo marcando "
                       "esta casilla y consigne a continuación el número de justificante de la "
                       "autoliquidación anterior."));
    explicacion->setWordWrap(true);
    EJustificante = new DBEdit(dm().QMaestro, QStringLiteral("C802"), prompts());
    EJustificante->setMaximumWidth(140);
    grid->addWidget(CBComplementaria, 0, 0, 1, 2);
    grid->addWidget(explicacion, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Nº de justificante")), 2, 0);
    grid->addWidget(EJustificante, 2, 1, Qt::AlignLeft);
    layout->addWidget(complementaria);
    layout->addStretch();
}

void TFMM300::paginaCuartoTrimestre() {
    auto* layout = new QVBoxLayout(pagina(QStringLiteral(
        "Exclusivamente a cumplimentar en 4T para sujeto pasivos exonerados Modelo 390")));
    // A second navigator moves through QDetalle4T, apart from NavMain on the master records.
    NavDetalle = new TDBNavigatorVC(prompts());
    NavDetalle->setObjectName(QStringLiteral("NavDetalle"));
    NavDetalle->setDataSource(&dm300().QDetalle4T);
    NavDetalle->setRecordName({QStringLiteral("la información del 4º trimestre"),
                               QStringLiteral("abrirla")});
    auto* bar = new QHBoxLayout;
    bar->addWidget(NavDetalle);
    bar->addStretch();
    layout->addLayout(bar);

    // This model 347 mark is stored in QDetalle4T, not in the master table.
    layout->addWidget(new DBCheckBox(
        QStringLiteral("Si ha efectuado operaciones por las que tenga que presentar la "
                       "declaración anual de operaciones con terceras personas, marque una x"),
        dm300().QDetalle4T, QStringLiteral("MOD347"), prompts()));

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(actividades());
    left->addStretch();
    auto* right = new QVBoxLayout;
    // These boxes are built from both the master module and QDetalle4T, with calculadas4T passed
    // alongside.
    right->addWidget(new BoxGridWidget(TDMM300::kVolumen4T, dm(), dm300().QDetalle4T,
                                 dm300().calculadas4T(), prompts()));
    right->addStretch();
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);
    layout->addLayout(columns, 1);
}

// A heading is searched in the headings table by heading or title (F2).
QWidget* TFMM300::actividades() {
    auto* group = new QGroupBox(QStringLiteral("Actividades"));
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(QStringLiteral("Clave")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Epígrafe IAE")), 0, 3);
    db::DataSet& detalle = dm300().QDetalle4T;
    int at = 1;
    for (const Actividad& a : kActividades) {
        const QString sufijo = QLatin1String(a.sufijo);
        // Field names come from the suffix: the "IAE3" row edits TITULO_IAE3, CLAVE_IAE3 and
        // EPIGRAFE_IAE3.
        auto* titulo = new DBEdit(detalle, QStringLiteral("TITULO_") + sufijo, prompts());
        titulo->setMinimumWidth(200);
        auto* clave = new DBEdit(detalle, QStringLiteral("CLAVE_") + sufijo, prompts());
        clave->setMaximumWidth(30);
        auto* epigrafe =
            buscaEpigrafe(detalle, QStringLiteral("EPIGRAFE_") + sufijo, Epigrafes::SinClave);
        grid->addWidget(new QLabel(QString::fromUtf8(a.titulo)), at, 0);
        grid->addWidget(titulo, at, 1);
        grid->addWidget(clave, at, 2);
        grid->addWidget(epigrafe, at, 3);
        ++at;
    }
    return group;
}

void TFMM300::muestraConcurso() {
    PConcurso->setEnabled(CBConcurso->isChecked());
}

void TFMM300::muestraComplementaria() {
    // The earlier return's number and box 70 are editable only on a complementary return.
    const bool on = CBComplementaria->isChecked();
    EJustificante->setEnabled(on);
    DBResultadoAnterior->setEnabled(on);
}

void TFMM300::muestraSinActividad() {
    // A missing C371 field leaves the box enabled. Otherwise the box is enabled only while C371 is
    // exactly zero, so an amount of 125.50 disables it.
    const db::Field* resultado = dm().QMaestro.findField(QStringLiteral("C371"));
    CBSinActividad->setEnabled(!resultado || resultado->asFloat() == 0);
}
