/*
 * Builds the shared window of the informative returns. The toolbar offers writing the file,
 * viewing the last file and a PDF draft. A header card is bound to the master record. Below the
 * page control, a group box holds one stacked page per list registered through `lista`, a
 * navigator shared by all lists, and the capture button. `habilitaFichero` disables the file
 * button while the master or any registered list is being edited; it is re-evaluated on every
 * state change of either. Each button's work runs through `run`.
 */
#include "returns/informative/InformativeReturnForm.h"

#include "config/TDMMain.h"
#include "framework/CharacterFilter.h"
#include "framework/DBEdit.h"
#include "framework/Prompts.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBGridOrder.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/Filing.h"
#include "returns/FilingPolicy.h"
#include "returns/FileViewerDialog.h"
#include "returns/LastFileWidget.h"
#include "returns/RecordFileDraft.h"
#include "returns/informative/InformativeReturn.h"
#include "util/Error.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each button gets an object name as well as its text and hint, so it can be found by name.
QToolButton* boton(const QString& name, const QString& text, const QString& hint) {
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

} // namespace

InformativeReturnForm::InformativeReturnForm(FormManager& manager, InformativeReturn& module,
                                             const QString& hint, const QStringList& presentaciones)
    : TFModelos(manager, module) {
    TBMain->addSeparator();
    btImprime = botonBarra(QStringLiteral("btImprime"), QStringLiteral("Fichero"),
                           QStyle::SP_DialogSaveButton, hint);
    connect(btImprime, &QToolButton::clicked, this,
            [this] { run([this] {
                fileReturn(dm().DMMain, dm(), FilingPolicy::asks());
                LUltimoFichero->muestra();
            }); });
    auto* altI = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_I), this);
    connect(altI, &QShortcut::activated, btImprime, &QToolButton::click);
    // Any state change of the master rechecks whether the file may be written.
    connect(&module.QMaestro, &db::DataSet::stateChanged, this, [this] { habilitaFichero(); });
    btVerFichero = botonBarra(
        QStringLiteral("btVerFichero"), QStringLiteral("Ver fichero"),
        QStyle::SP_FileDialogContentsView,
        QStringLiteral("Muestra campo a campo el último fichero grabado de esta declaración"));
    connect(btVerFichero, &QToolButton::clicked, this, [this] { run([this] { verFichero(); }); });
    btBorrador = botonBarra(QStringLiteral("btBorrador"), QStringLiteral("Borrador PDF"),
                            QStyle::SP_FileDialogDetailedView,
                            QStringLiteral("Borrador de la declaración para el cliente"));
    connect(btBorrador, &QToolButton::clicked, this, [this] { run([this] { borrador(); }); });

    auto* card = new QVBoxLayout(PEMain);
    cabecera_ = creaCabecera(presentaciones);
    card->addLayout(cabecera_);
    LUltimoFichero = new LastFileWidget(
        dm().DMMain, dm().QMaestro, {dm().campoContribuyente(), QStringLiteral("PERIODO")},
        [this] {
            return dm().hayRegistro() ? std::optional(dm().entradaHistorial()) : std::nullopt;
        });
    card->addWidget(LUltimoFichero);
    card->addStretch();
    // The lists are worked on while the return rests: outside the card, which opens only
    // while the return is edited.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(PageControl1, 0);
    // The whole card shows: the lists take what is left.
    PageControl1->setMinimumHeight(PEMain->sizeHint().height() +
                                   PageControl1->tabBar()->sizeHint().height() + 24);
    static_cast<QVBoxLayout*>(layout())->addWidget(creaDetalle(), 1);
    // Insert and edit on the main navigator both put the focus on the taxpayer box.
    NavMain->InsertaControl = EDeclarante;
    NavMain->EditaControl = EDeclarante;
}

InformativeReturn& InformativeReturnForm::dm() const {
    return static_cast<InformativeReturn&>(module());
}

QGridLayout* InformativeReturnForm::creaCabecera(const QStringList& presentaciones) {
    db::DataSet& ds = dm().QMaestro;
    auto* grid = new QGridLayout;
    // Looks up T_CONTRIBUYENTES, and `setLookUpEdit` gives the linked `nombre` box for the
    // lookup's TITULO.
    EDeclarante =
        new TDBEDITFIND(ds, dm().campoContribuyente(), prompts(),
                        Lookup::named(QStringLiteral("T_CONTRIBUYENTES"),
                                      QStringLiteral("CONTRIBUYENTE"), QStringLiteral("TITULO")));
    EDeclarante->setMaximumWidth(80);
    auto* nombre = new QLineEdit;
    EDeclarante->setLookUpEdit(nombre);
    // An empty `permitidos` installs no character filter, so FECHA and JUSTIFICANTE take any
    // input.
    const auto edit = [&](const char* campo, const QString& permitidos = {}) {
        auto* e = new DBEdit(ds, QLatin1String(campo), prompts());
        if (!permitidos.isEmpty())
            e->installEventFilter(new CharacterFilter(permitidos, e));
        return e;
    };
    QStringList codigos;
    // Each presentation is stored as its position in the list. For example, three options are
    // stored as "0", "1" and "2".
    for (int i = 0; i < presentaciones.size(); ++i)
        codigos << QString::number(i);
    const QString& alfabetico = CharacterFilter::kAlphabetic;
    grid->addWidget(new QLabel(QStringLiteral("Contribuyente")), 0, 0);
    grid->addWidget(EDeclarante, 0, 1);
    grid->addWidget(nombre, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Persona contacto")), 1, 0);
    grid->addWidget(edit("PERSONA", alfabetico), 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Fecha")), 1, 3);
    grid->addWidget(edit("FECHA"), 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Tipo declaración")), 2, 0);
    // The stored values 0, 1 and 2 are those `InformativeReturn::tipo` maps: 1 gives "C ", 2 gives
    // " S", and 0 gives blanks.
    grid->addWidget(
        new TDBComboBoxVC(ds, QStringLiteral("TIPO"), prompts(),
                          {QStringLiteral("ORDINARIA"), QStringLiteral("COMPLEMENTARIA"),
                           QStringLiteral("SUSTITUTIVA")},
                          {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}),
        2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nº Identificativo declaración anterior")), 2, 3);
    grid->addWidget(edit("JUSTIFICANTE"), 2, 4);
    grid->addWidget(new QLabel(QStringLiteral("Presentación en ")), 3, 0);
    grid->addWidget(
        new TDBComboBoxVC(ds, QStringLiteral("PRESENTACION"), prompts(), presentaciones, codigos),
        3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Firmante")), 4, 0);
    grid->addWidget(edit("FIRMANTE", alfabetico), 4, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Cargo")), 4, 3);
    grid->addWidget(edit("CARGO", alfabetico), 4, 4);
    // Shows the tax office from `xAgencia`, which `FijaClave` reopens. The box is locked and takes
    // no focus, so it cannot be typed in.
    auto* agencia = new DBEdit(dm().xAgencia, QStringLiteral("TITULO_ADMON"), prompts());
    agencia->setLocked(true);
    agencia->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(new QLabel(QStringLiteral("Administración")), 5, 0);
    grid->addWidget(agencia, 5, 1, 1, 4);
    grid->setColumnStretch(2, 1);
    return grid;
}

QWidget* InformativeReturnForm::creaDetalle() {
    auto* box = new QGroupBox;
    auto* layout = new QVBoxLayout(box);
    auto* barra = new QHBoxLayout;
    botones_ = new QHBoxLayout;
    barra->addLayout(botones_);
    NavDetalle = new TDBNavigatorVC(prompts());
    NavDetalle->setObjectName(QStringLiteral("NavDetalle"));
    NavDetalle->Exclusivo = false;
    barra->addWidget(NavDetalle);
    barra->addStretch();
    btConta = boton(QStringLiteral("btConta"), QStringLiteral("Captura contabilidad"),
                    QStringLiteral("Captura los datos desde la contabilidad del contribuyente"));
    connect(btConta, &QToolButton::clicked, this,
            [this] { run([this] {
                // The capture saves the declarant first: saved through the navigator, as ✓
                // saves it, the window leaves its editing and the file can be written.
                if (dm().QMaestro.editing())
                    NavMain->BtnClick(TDBNavigatorVC::Button::Post);
                // The summary is shown only when the capture returns true and the summary has
                // text.
                if (dm().CapturaContabilidad() && !dm().resumenCaptura().isEmpty())
                    prompts().information(dm().resumenCaptura());
            }); });
    barra->addWidget(btConta);
    layout->addLayout(barra);
    PDetalle = new QStackedWidget;
    layout->addWidget(PDetalle, 1);
    // The lists take the height the window leaves them, at least a few rows.
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    box->setMinimumHeight(280);
    return box;
}

QToolButton* InformativeReturnForm::lista(const QString& titulo, db::DataSet& filas,
                                          QWidget* paginas, bool reabre) {
    // The index is the list's position in `listas_`. It is also its page in PDetalle and the value
    // its button passes to `muestraLista`.
    const int indice = int(listas_.size());
    listas_.append({&filas, reabre});
    connect(&filas, &db::DataSet::stateChanged, this, [this] { habilitaFichero(); });
    PDetalle->addWidget(paginas);
    auto* b = boton(QStringLiteral("bt") + titulo, titulo, QString());
    b->setCheckable(true);
    b->setAutoExclusive(true);
    botones_->addWidget(b);
    // A single list needs no button to choose it.
    b->setVisible(indice > 0);
    if (indice == 1)
        botones_->itemAt(0)->widget()->setVisible(true);
    connect(b, &QToolButton::clicked, this, [this, indice] { muestraLista(indice); });
    // The first list registered starts checked and shown.
    if (indice == 0) {
        b->setChecked(true);
        muestraLista(0);
    }
    return b;
}

void InformativeReturnForm::habilitaFichero() {
    // Disabled while the return or any of its rows is in edit, matching `prepare`, which refuses a
    // window's filing in that state.
    btImprime->setEnabled(!dm().editando());
}

QWidget* InformativeReturnForm::desplazable(QWidget* ficha) {
    // The card resizes with the scroll area, so it widens with the window and scrolls only when it
    // is too tall.
    auto* area = new QScrollArea;
    area->setWidget(ficha);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

TDBGridOrder* InformativeReturnForm::tabla(QTabWidget* paginas, db::DataSet& filas,
                                           const QString& nombre,
                                           std::vector<framework::GridColumn> columnas,
                                           const QStringList& ordenables, QWidget* ficha) {
    auto* pagina = new QWidget;
    // The grid goes on a new page titled "&Tabla". `TabFicha` links it to the row's card, and only
    // the fields in `ordenables` are given to it as sortable.
    auto* grid = new TDBGridOrder(prompts(), pagina);
    grid->setObjectName(nombre);
    grid->setColumns(std::move(columnas));
    grid->CamposAOrdenar = ordenables;
    grid->TabFicha = ficha;
    grid->setDataSource(&filas);
    (new QVBoxLayout(pagina))->addWidget(grid);
    paginas->addTab(pagina, QStringLiteral("&Tabla"));
    return grid;
}

void InformativeReturnForm::muestraLista(int indice) {
    const Lista& l = listas_[indice];
    // A list marked `reabre` is reopened only while the master is open. Errors go through `run`,
    // and the navigator and the page still switch afterwards.
    run([&] {
        if (l.reabre && dm().QMaestro.active()) {
            l.filas->close();
            l.filas->open();
        }
    });
    NavDetalle->setDataSource(l.filas);
    PDetalle->setCurrentIndex(indice);
}

void InformativeReturnForm::borrador() {
    // Refuses with a message when no return is on screen, before any draft is written.
    if (!dm().hayRegistro())
        throw tributra::Error(QStringLiteral("No hay ninguna declaración en pantalla"));
    draft::escribeDondeElija(prompts(), dm().DMMain.Database, dm().DMMain.DirectorioTrabajo(), dm());
}

bool InformativeReturnForm::abre(int contribuyente, const QString& periodo) {
    // When the pending edit is not discarded, nothing changes and the result is false. Otherwise
    // the insert goes through the navigator, then the new record takes the key.
    if (!descartaEdicion())
        return false;
    NavMain->BtnClick(TDBNavigatorVC::Button::Insert);
    dm().AbreDeclaracion(contribuyente, periodo);
    return true;
}

// The file the history names for the return on screen.
void InformativeReturnForm::verFichero() {
    // Shows the file that `LUltimoFichero` holds as the last one written.
    FileViewerDialog::muestra(LUltimoFichero->ultimo(), this);
}
