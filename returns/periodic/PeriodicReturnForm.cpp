/*
 * Builds the window of a periodic return on top of TFModelos and acts on its PeriodicReturn
 * module. The constructor sets up the toolbar, the header with the taxpayer, period and year, the
 * line of the last file, the carry note and an empty tab widget. A model's form then adds its
 * pages and header parts through the helpers below, which fill the layouts kept in cabecera_,
 * filaUltimo_ and PCModelo. Each button's action runs inside run, and filing or printing builds a
 * PeriodicReturnFile that borrows the module, so the record on screen is the one filed. The draft
 * button and the page helpers need the design's ficha.
 */
#include "returns/periodic/PeriodicReturnForm.h"

#include "config/TDMMain.h"
#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DBShadedBox.h"
#include "framework/LookupSearch.h"
#include "framework/Prompts.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBNavigatorVC.h"
#include "framework/TEditControl.h"
#include "returns/FileViewerDialog.h"
#include "returns/Filing.h"
#include "returns/FilingPolicy.h"
#include "returns/LastFileWidget.h"
#include "returns/periodic/BoxGridWidget.h"
#include "returns/periodic/Draft.h"
#include "returns/periodic/Ficha.h"
#include "returns/periodic/PeriodicReturn.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "returns/periodic/TFImpModelo.h"
#include "util/Error.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

PeriodicReturnForm::PeriodicReturnForm(FormManager& manager, PeriodicReturn& module)
    : TFModelos(manager, module) {
    TBMain->addSeparator();
    if (module.impresion()) {
        btImprime =
            botonBarra(QStringLiteral("btImprime"), QStringLiteral("Imprime"), QStyle::SP_FileIcon,
                       QStringLiteral("Imprime la declaración (ALT + I)"));
        connect(btImprime, &QToolButton::clicked, this, [this] { imprime(); });
        auto* altI = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_I), this);
        connect(altI, &QShortcut::activated, this, [this] { imprime(); });
    }
    btTelematica = botonBarra(QStringLiteral("btTelematica"), QStringLiteral("Telemática"),
                              QStyle::SP_DialogSaveButton,
                              QStringLiteral("Genera fichero para su presentación por Internet"));
    connect(btTelematica, &QToolButton::clicked, this, [this] {
        run([this] {
            // The last-file line is refreshed only after presenta returns, so it names the file
            // just written.
            PeriodicReturnFile(dm()).presenta(FilingPolicy::asks());
            LUltimoFichero->muestra();
        });
    });
    const Ficha* ficha = module.diseno().ficha;
    // Without a ficha the window keeps its title and has no draft button; description()
    // dereferences the ficha, so forms without one must not call the page helpers.
    if (ficha) {
        setWindowTitle(QString::fromUtf8(ficha->titulo));
        btBorrador = botonBarra(QStringLiteral("btBorrador"), QStringLiteral("Borrador PDF"),
                                QStyle::SP_FileDialogDetailedView,
                                QStringLiteral("Borrador de la declaración para el cliente"));
        connect(btBorrador, &QToolButton::clicked, this, [this] { run([this] { borrador(); }); });
    }
    btVerFichero = botonBarra(
        QStringLiteral("btVerFichero"), QStringLiteral("Ver fichero"),
        QStyle::SP_FileDialogContentsView,
        QStringLiteral("Muestra campo a campo el último fichero grabado de esta declaración"));
    connect(btVerFichero, &QToolButton::clicked, this, [this] { run([this] { verFichero(); }); });

    db::DataSet& ds = module.QMaestro;
    // The taxpayer is chosen by its key in T_CONTRIBUYENTES, and its TITULO is shown in ETitulo
    // beside it.
    EContribuyente =
        new TDBEDITFIND(ds, QStringLiteral("CONTRIBUYENTE"), prompts(),
                        Lookup::named(QStringLiteral("T_CONTRIBUYENTES"),
                                      QStringLiteral("CONTRIBUYENTE"), QStringLiteral("TITULO")));
    EContribuyente->setMaximumWidth(80);
    ETitulo = new QLineEdit;
    ETitulo->setMinimumWidth(320);
    EContribuyente->setLookUpEdit(ETitulo);
    auto* taxpayer = new QGridLayout;
    taxpayer->addWidget(new QLabel(QStringLiteral("Contribuyente")), 0, 0);
    taxpayer->addWidget(new QLabel(QStringLiteral("Apellidos nombre o Razón Social")), 0, 1);
    taxpayer->addWidget(EContribuyente, 1, 0);
    taxpayer->addWidget(ETitulo, 1, 1);
    // A return of the year has one record per taxpayer and no period.
    if (module.model().conPeriodo()) {
        QStringList periodos, valoresPeriodo;
        // Two parallel lists in the same order: the captions are shown and the codes are stored in
        // PERIODO.
        for (const periods::Period& p : module.model().periodos) {
            periodos << QString::fromUtf8(p.caption);
            valoresPeriodo << QString::fromLatin1(p.code);
        }
        DBComboBoxVC3 =
            new TDBComboBoxVC(ds, QStringLiteral("PERIODO"), prompts(), periodos, valoresPeriodo);
        // The label uses the ficha's caption for the period when there is one, and "Período"
        // otherwise.
        taxpayer->addWidget(
            new QLabel(ficha ? QString::fromUtf8(ficha->periodo) : QStringLiteral("Período")), 0,
            2);
        taxpayer->addWidget(DBComboBoxVC3, 1, 2);
    }
    // The year the window's returns are of: the Archivos menu changes it.
    EEjercicio = new QLineEdit;
    EEjercicio->setObjectName(QStringLiteral("EEjercicio"));
    EEjercicio->setMaximumWidth(60);
    makeCompanion(*EEjercicio, QPalette::Midlight);
    // The year is written once, when the window is built, from the module it shows.
    EEjercicio->setText(QString::number(module.ejercicio()));
    taxpayer->addWidget(new QLabel(QStringLiteral("Ejercicio")), 0, 3);
    taxpayer->addWidget(EEjercicio, 1, 3);
    cabecera_ = new QHBoxLayout;
    cabecera_->addLayout(taxpayer);

    PCModelo = new QTabWidget;
    PCModelo->setObjectName(QStringLiteral("PCModelo"));
    ficha_ = new QVBoxLayout;
    // From top to bottom: the header, the last-file row, the carry note, the ficha's layout, then
    // the tabs, which take the remaining height.
    auto* card = new QVBoxLayout(PEMain);
    card->addLayout(cabecera_);
    // Each on a line of its own, wrapped rather than widening the narrower forms.
    LUltimoFichero = new LastFileWidget(
        module.DMMain, ds, {QStringLiteral("CONTRIBUYENTE"), QStringLiteral("PERIODO")}, [this] {
            return dm().hayRegistro() ? std::optional(PeriodicReturnFile(dm()).entradaHistorial())
                                      : std::nullopt;
        });
    LUltimoFichero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    filaUltimo_ = new QHBoxLayout;
    filaUltimo_->addWidget(LUltimoFichero, 1);
    card->addLayout(filaUltimo_);
    LArrastre = new QLabel;
    LArrastre->setObjectName(QStringLiteral("LArrastre"));
    LArrastre->setStyleSheet(QStringLiteral("color: navy"));
    LArrastre->setWordWrap(true);
    card->addWidget(LArrastre);
    card->addLayout(ficha_);
    card->addWidget(PCModelo, 1);
    // The carry note follows a move to another record or a change of state, and also a change of
    // the taxpayer, the period or the carry's destination field; any other field leaves it as it
    // is.
    for (auto signal : {&db::DataSet::currentChanged, &db::DataSet::stateChanged})
        connect(&ds, signal, this, [this] { muestraArrastre(); });
    connect(&ds, &db::DataSet::fieldChanged, this, [this](db::Field* f) {
        if (f &&
            (f->name() == u"CONTRIBUYENTE" || f->name() == u"PERIODO" ||
             (dm().model().arrastre && f->name() == QLatin1String(dm().model().arrastre->destino))))
            muestraArrastre();
    });
    // Shown once now, so the note matches the record the window opens on.
    muestraArrastre();

    NavMain->InsertaControl = EContribuyente;
    // Adding or editing returns to the first tab, the first page a form added.
    NavMain->BeforeAction = [this](TDBNavigatorVC::Button b) { NavMainBeforeAction(b); };
}

// The print file handed to the agency's printing tool after the print conditions.
void PeriodicReturnForm::imprime() {
    run([this] {
        PeriodicReturnFile(dm()).ImprimeDeclaracion(
            [this](const PeriodicReturn::CondicionesListado& condiciones) -> std::optional<bool> {
                TFImpModelo dialogo(condiciones, this);
                // A cancelled dialog answers nothing, which ends ImprimeDeclaracion without
                // running the tool; otherwise the answer is whether the copy box is ticked.
                if (dialogo.exec() != QDialog::Accepted)
                    return std::nullopt;
                return dialogo.CBCopia->isChecked();
            });
    });
}

// The draft where the user chooses, named like the agency's copy in the working folder.
void PeriodicReturnForm::borrador() {
    // With no record there is nothing to draft, so an error is raised before the save dialog
    // opens.
    if (!dm().hayRegistro())
        throw tributra::Error(QStringLiteral("No hay ninguna declaración en pantalla"));
    const QString pdf = prompts().saveFileName(
        {QStringLiteral("Borrador PDF"), dm().DMMain.DirectorioTrabajo(), draft::nombre(dm()),
         QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")});
    // An empty name means the user cancelled the dialog, and nothing is written.
    if (pdf.isEmpty())
        return;
    draft::escribe(dm(), pdf);
    prompts().written(QStringLiteral("Borrador grabado en : ") + QDir::toNativeSeparators(pdf),
                      pdf);
}

// The history names the file of the return on screen; the working folder's print file
// is whichever return was written last.
void PeriodicReturnForm::verFichero() {
    FileViewerDialog::muestra(LUltimoFichero->ultimo(), this);
}

void PeriodicReturnForm::muestraArrastre() {
    const QString nota = dm().arrastre().nota();
    LArrastre->setText(nota);
    // Hidden when there is no note, so that it takes no space in the layout.
    LArrastre->setVisible(!nota.isEmpty());
}

bool PeriodicReturnForm::abre(int contribuyente, const QString& periodo) {
    // When the user keeps an unsaved edit, the chosen key is not opened and false is returned.
    if (!descartaEdicion())
        return false;
    // The record is put in insert first, so AbreDeclaracion handles the key as if the user typed
    // it on a record being added.
    NavMain->BtnClick(TDBNavigatorVC::Button::Insert);
    dm().AbreDeclaracion(contribuyente, periodo);
    return true;
}

PeriodicReturn& PeriodicReturnForm::dm() const {
    // The constructor takes only a PeriodicReturn, so the module this form holds is always one.
    return static_cast<PeriodicReturn&>(module());
}

const Ficha& PeriodicReturnForm::description() const {
    return *dm().diseno().ficha;
}

void PeriodicReturnForm::NavMainBeforeAction(TDBNavigatorVC::Button button) {
    if (button == TDBNavigatorVC::Button::Insert || button == TDBNavigatorVC::Button::Edit)
        PCModelo->setCurrentIndex(0);
}

void PeriodicReturnForm::botonCaptura() {
    sbCapturaConta = new QToolButton;
    sbCapturaConta->setObjectName(QStringLiteral("sbCapturaConta"));
    sbCapturaConta->setText(QStringLiteral("Contabili&dad"));
    sbCapturaConta->setToolTip(QStringLiteral("Captura datos desde contabilidad"));
    TEditControl::siempreActivo(sbCapturaConta);
    connect(sbCapturaConta, &QToolButton::clicked, this, [this] { run([this] { captura(); }); });
    // Placed at the left of the last-file row; each call adds another button.
    filaUltimo_->insertWidget(0, sbCapturaConta);
}

void PeriodicReturnForm::captura() {
    // A capture writes into the record, so a stored record is put in edit first; with no record
    // the user is told to add one.
    if (!dm().QMaestro.editing()) {
        if (!dm().hayRegistro())
            throw tributra::Error(
                QStringLiteral("Añada (+) la declaración y elija su contribuyente y su período "
                               "antes de capturar de contabilidad"));
        NavMain->BtnClick(TDBNavigatorVC::Button::Edit);
        if (!dm().QMaestro.editing()) // the user was told why not
            return;
    }
    dm().CapturaContabilidad();
}

BoxGridWidget* PeriodicReturnForm::paginaDeCasillas(size_t i, bool captura) {
    // Page i takes its tab title and its grid of boxes from group i of the ficha.
    auto* layout = new QVBoxLayout(pagina(description().pagina(i)));
    auto* grid = new BoxGridWidget(description().grupo(i), dm(), prompts());
    layout->addWidget(grid);
    if (captura)
        botonCaptura();
    layout->addStretch();
    return grid;
}

QVBoxLayout* PeriodicReturnForm::paginaOtrosDatos(const char* grupo, const char* importe,
                                                  const char* casilla) {
    auto* layout = new QVBoxLayout(pagina(QStringLiteral("&Otros datos de la declaración")));
    auto* ingreso = new QGroupBox(QString::fromUtf8(grupo));
    auto* form = new QFormLayout(ingreso);
    const QString campo = QLatin1String(importe);
    QLineEdit* pago =
        dm().calculadas().locked(campo)
            ? static_cast<QLineEdit*>(new DBShadedBox(dm().QMaestro, campo, prompts()))
            : new DBEdit(dm().QMaestro, campo, prompts());
    pago->setMaximumWidth(140);
    auto* importeRow = new QHBoxLayout;
    importeRow->addWidget(pago);
    importeRow->addWidget(new QLabel(QString::fromUtf8(casilla)));
    importeRow->addStretch();
    form->addRow(QStringLiteral("Importe del ingreso"), importeRow);
    auto* iban = new DBEdit(dm().QMaestro, QStringLiteral("IBAN"), prompts());
    iban->setMinimumWidth(300);
    form->addRow(QStringLiteral("IBAN"), iban);
    // The declaration types are offered from the ficha's captions and stored as its values.
    form->addRow(QStringLiteral("Seleccione el tipo de Declaración"),
                 new TDBComboBoxVC(dm().QMaestro, QStringLiteral("TIPO"), prompts(),
                                   description().listaTipos(), description().listaValores()));
    layout->addWidget(ingreso);
    // The layout is returned so that a form can add more groups below the payment.
    return layout;
}

QGroupBox* PeriodicReturnForm::grupoAgencia() {
    auto* group = new QGroupBox(QStringLiteral("Agencia Tributaria"));
    auto* layout = new QHBoxLayout(group);
    for (const auto& [caption, field, width] :
         {std::tuple{"Delegación de ", "DELEGACION", 200},
          std::tuple{"Administración de ", "TITULO_ADMON", 200},
          std::tuple{"Código adm.", "ADMINISTRACION", 60}}) {
        auto* edit = new DBEdit(dm().xAgencia, QString::fromLatin1(field), prompts());
        edit->setLocked(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setMinimumWidth(width);
        layout->addWidget(new QLabel(QString::fromUtf8(caption)));
        // Each width serves both as the edit's minimum width and as its stretch factor, so the two
        // names grow four times as much as the code.
        layout->addWidget(edit, width);
    }
    return group;
}

DBCheckBox* PeriodicReturnForm::cabeceraComplementaria(const QString& marca,
                                                       const QString& justificante,
                                                       QList<QWidget*> abre) {
    auto* box = new DBCheckBox(QStringLiteral("Autoliquidación complementaria "), dm().QMaestro,
                               marca, prompts(), QStringLiteral("1"), QStringLiteral("0"));
    box->setObjectName(QStringLiteral("CBComplementaria"));
    auto* receipt = new DBEdit(dm().QMaestro, justificante, prompts());
    receipt->setMaximumWidth(130);
    // The receipt number is enabled together with the caller's widgets only while the box is
    // ticked.
    abre.prepend(receipt);
    const auto follow = [box, abre] {
        for (QWidget* w : abre)
            w->setEnabled(box->isChecked());
    };
    connect(box, &QCheckBox::toggled, this, follow);
    // Run once now, because toggled fires only on a change and the widgets must already match the
    // record's stored mark.
    follow();
    auto* grid = new QGridLayout;
    grid->addWidget(box, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Nº de justificante")), 1, 0);
    grid->addWidget(receipt, 1, 1);
    cabecera_->addLayout(grid);
    cabecera_->addStretch();
    return box;
}

DBCheckBox* PeriodicReturnForm::cabeceraComplementaria(const QString& justificante,
                                                       QList<QWidget*> abre) {
    // The default mark is ES_COMPLEMENTARIA, the one clase() reads by default.
    return cabeceraComplementaria(QStringLiteral("ES_COMPLEMENTARIA"), justificante,
                                  std::move(abre));
}

TDBEDITFIND* PeriodicReturnForm::buscaEpigrafe(db::DataSet& ds, const QString& campo,
                                               Epigrafes busqueda, int ancho) {
    // Without a key the search uses VER_EPIGRAFES and also shows its CLAVE column; otherwise it
    // uses T_EPIGRAFES; both return the EPIGRAFE.
    const bool sinClave = busqueda == Epigrafes::SinClave;
    QStringList columnas = {QStringLiteral("EPIGRAFE"), QStringLiteral("TITULO")};
    if (sinClave)
        columnas << QStringLiteral("CLAVE");
    auto* e =
        new TDBEDITFIND(ds, campo, prompts(),
                        {sinClave ? QStringLiteral("VER_EPIGRAFES") : QStringLiteral("T_EPIGRAFES"),
                         columnas,
                         QStringLiteral("EPIGRAFE"),
                         QString(),
                         {}});
    e->setMaximumWidth(ancho);
    return e;
}

QWidget* PeriodicReturnForm::pagina(const QString& title) {
    auto* page = new QWidget;
    // Tabs are appended, so they appear in the order the form adds its pages, and index 0 is the
    // first page added.
    PCModelo->addTab(page, title);
    return page;
}
