/*
 * Builds the taxpayer maintenance form on the master dataset of a TDMContribuyentes module, which
 * the manager's modules create and hand to TFMBase with CONTRIBUYENTE and TITULO. The card stacks
 * the number, then the identification and other-data group boxes side by side, then the
 * administration and contact fields, every bound edit made through edit(). Two "..." buttons pick
 * the accounting database file and have the module compute the IBAN, and a toolbar button opens
 * the agency files stored for the current taxpayer. The grid shows and sorts on number, title and
 * NIF.
 */
#include "taxpayers/TFMContribuyentes.h"

#include "framework/CharacterFilter.h"
#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/Prompts.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBGridOrder.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/HistoryDialog.h"
#include "taxpayers/TDMContribuyentes.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// The button has no parent here; it gets one once withButton's row is placed in a form that sits
// under PEMain. An empty hint leaves it without a tooltip.
QToolButton* dotsButton(const QString& hint) {
    auto* b = new QToolButton;
    b->setText(QStringLiteral("..."));
    b->setToolTip(hint);
    return b;
}

// The first widget takes all spare width (stretch 1) and the second keeps its own size. The zero
// margins keep the pair level with single edits in the same form. The second widget need not be a
// button: the administration code is paired with its title edit this way.
QWidget* withButton(QWidget* edit, QWidget* button) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return row;
}

} // namespace

TFMContribuyentes::TFMContribuyentes(FormManager& manager)
    : TFMBase(manager, manager.modules().CreaModuloDatos<TDMContribuyentes>(),
              QStringLiteral("CONTRIBUYENTE"), QStringLiteral("TITULO")) {
    setObjectName(QStringLiteral("FMContribuyentes"));
    setWindowTitle(QStringLiteral("Mantenimiento de contribuyentes"));
    // TITULO begins with the surnames, which the card stores in capitals.
    buscaComo([](const QString& texto) { return texto.toUpper(); },
              QStringLiteral("Ningún contribuyente empieza por %1"));
    // alnum and alpha are the character sets a CharacterFilter lets through; an edit given neither
    // accepts any character.
    db::DataSet& ds = module().QMaestro;
    const QString& alnum = CharacterFilter::kAlphanumeric;
    const QString& alpha = CharacterFilter::kAlphabetic;

    auto* top = new QFormLayout;
    // Kept as a member because the navigator is given it for inserts below.
    EContribuyente = edit(top, QStringLiteral("Número"), QStringLiteral("CONTRIBUYENTE"));
    EContribuyente->setMaximumWidth(90);

    auto* identification = new QGroupBox(QStringLiteral("Datos de identificación"));
    auto* id = new QFormLayout(identification);
    // NIF and surnames are upper-cased as typed, and TITULO is built from the surnames, so the
    // upper-casing search above can find them.
    edit(id, QStringLiteral("N.I.F."), QStringLiteral("NIF"), alnum)->setUpperCase(true);
    edit(id, QStringLiteral("Apellidos y Nombre o Razón Social"), QStringLiteral("APELLIDOS"),
         alnum)
        ->setUpperCase(true);
    edit(id, QStringLiteral("Nombre (Obligatorio para P.F.)"), QStringLiteral("NOMBRE"), alnum);
    // SIGLAS is looked up in T_SIGLAS, which lists SIGLAS with TITULO and returns SIGLAS. The
    // fourth entry, the title shown beside the code, is left empty here; EAdministracion sets it
    // to TITULO.
    auto* siglas = new TDBEDITFIND(ds, QStringLiteral("SIGLAS"), prompts(),
                                   {QStringLiteral("T_SIGLAS"),
                                    {QStringLiteral("SIGLAS"), QStringLiteral("TITULO")},
                                    QStringLiteral("SIGLAS"),
                                    {},
                                    {}});
    siglas->setMaximumWidth(60);
    id->addRow(QStringLiteral("Siglas"), siglas);
    edit(id, QStringLiteral("Nombre de la vía pública"), QStringLiteral("DOMICILIO"), alnum);
    // Number, stair, floor and door sit in one row, each in its own one-row form so that it keeps
    // its caption. The captions go through fromUtf8 because "Número" has an accent; the field
    // names are plain ASCII.
    auto* street = new QHBoxLayout;
    for (const auto& [caption, field] :
         {std::pair{"Número", "NUMERO"}, std::pair{"Escalera", "ESCALERA"},
          std::pair{"Piso", "PISO"}, std::pair{"Puerta", "PUERTA"}}) {
        auto* form = new QFormLayout;
        edit(form, QString::fromUtf8(caption), QString::fromLatin1(field), alnum);
        street->addLayout(form);
    }
    id->addRow(street);
    edit(id, QStringLiteral("Código Postal"), QStringLiteral("COD_POSTAL"), alnum)
        ->setMaximumWidth(80);
    edit(id, QStringLiteral("Municipio"), QStringLiteral("MUNICIPIO"), alpha)->setUpperCase(true);
    edit(id, QStringLiteral("Provincia"), QStringLiteral("PROVINCIA"), alpha)->setUpperCase(true);
    edit(id, QStringLiteral("Teléfono"), QStringLiteral("TELEFONO"), alnum);
    edit(id, QStringLiteral("Letras etiqueta"), QStringLiteral("LETRAS"), alnum)
        ->setMaximumWidth(80);

    auto* others = new QGroupBox(QStringLiteral("Otros datos"));
    auto* ot = new QFormLayout(others);
    // The combo stores "0" to "3" in FP for the four captions; a new record starts at 0, "No
    // consta", as set by the module's new-record handler.
    ot->addRow(
        QStringLiteral("Forma de pago"),
        new TDBComboBoxVC(
            ds, QStringLiteral("FP"), prompts(),
            {QStringLiteral("No consta"), QStringLiteral("Efectivo"),
             QStringLiteral("Adeudo en cuenta"), QStringLiteral("Domiciliacion")},
            {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // CCC has no character filter. The IBAN button below derives the IBAN from it.
    edit(ot, QStringLiteral("C.C.C. (20 dígitos"), QStringLiteral("CCC"));
    // Built directly rather than through edit(), so no character filter limits the path typed.
    auto* fichero = new DBEdit(ds, QStringLiteral("FICHERO_CTBLE"), prompts());
    auto* ficheroButton = dotsButton(QString());
    ot->addRow(QStringLiteral("Fichero enlace contable"), withButton(fichero, ficheroButton));
    connect(ficheroButton, &QToolButton::clicked, this,
            [this, fichero] { buttonFicheroClick(fichero); });
    edit(ot, QStringLiteral("%Participacion "), QStringLiteral("PARTICIPACION"))
        ->setPuntoToComa(true);
    edit(ot, QStringLiteral("Subcuenta pagos fraccionados"), QStringLiteral("CUENTA_PF"));
    auto* iban = new DBEdit(ds, QStringLiteral("IBAN"), prompts());
    auto* ibanButton = dotsButton(QStringLiteral("Cálculo IBAN desde CCC"));
    ot->addRow(QStringLiteral("IBAN"), withButton(iban, ibanButton));
    // CalculaIBAN puts the record into edit if it is not already editing, then overwrites IBAN
    // with the value computed from CCC for country "ES".
    connect(ibanButton, &QToolButton::clicked, this,
            [this] { run([this] { dm().CalculaIBAN(); }); });
    ot->addRow(QString(), new DBCheckBox(QStringLiteral("Sin actividad"), ds,
                                         QStringLiteral("SIN_ACTIVIDAD"), prompts()));

    auto* bottom = new QFormLayout;
    // Looks the code up in T_ADMINISTRACIONES. The TITULO it finds is shown in
    // EAdministracionTitulo, a plain QLineEdit that is not bound to the dataset.
    EAdministracion = new TDBEDITFIND(ds, QStringLiteral("ADMINISTRACION"), prompts(),
                                      {QStringLiteral("T_ADMINISTRACIONES"),
                                       {QStringLiteral("ADMINISTRACION"), QStringLiteral("TITULO")},
                                       QStringLiteral("ADMINISTRACION"),
                                       QStringLiteral("TITULO"),
                                       {}});
    EAdministracion->setMaximumWidth(80);
    EAdministracionTitulo = new QLineEdit;
    EAdministracion->setLookUpEdit(EAdministracionTitulo);
    bottom->addRow(QStringLiteral("Código de Administración"),
                   withButton(EAdministracion, EAdministracionTitulo));
    edit(bottom, QStringLiteral("Persona de contacto"), QStringLiteral("PERSONA"), alpha);
    edit(bottom, QStringLiteral("Firmante declaración"), QStringLiteral("FIRMANTE"), alpha);
    edit(bottom, QStringLiteral("Cargo"), QStringLiteral("CARGO"), alpha);

    // All four forms get the same tight row spacing, so the two group boxes line up with the rows
    // above and below them.
    for (QFormLayout* f : {top, id, ot, bottom})
        f->setVerticalSpacing(3);
    auto* columns = new QHBoxLayout;
    columns->addWidget(identification, 1);
    columns->addWidget(others, 1);
    // Top to bottom: number, the two group boxes sharing the width equally, the administration and
    // contact rows, and a stretch that keeps them at the top of PEMain.
    auto* card = new QVBoxLayout(PEMain);
    card->addLayout(top);
    card->addLayout(columns);
    card->addLayout(bottom);
    card->addStretch();

    // The history button goes after a separator on the base form's toolbar, with its text under
    // its icon.
    TBMain->addSeparator();
    btHistorial = new QToolButton;
    btHistorial->setObjectName(QStringLiteral("btHistorial"));
    btHistorial->setText(QStringLiteral("Historial"));
    btHistorial->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    btHistorial->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btHistorial->setToolTip(QStringLiteral("Ficheros grabados para la Agencia de este contribuyente"));
    TBMain->addWidget(btHistorial);
    connect(btHistorial, &QToolButton::clicked, this, [this] { muestraHistorial(); });

    resize(960, 660);
    // Inserting is aimed at the number edit, where a number may be typed, or left at 0 so the
    // module assigns the next one on post. Editing is aimed at the administration code, since the
    // module keeps a stored number unchanged.
    NavMain->InsertaControl = EContribuyente;
    NavMain->EditaControl = EAdministracion;
    // Column widths are 80, 340 and 100. CamposAOrdenar lists the same three fields, so every
    // shown column can be sorted.
    DBGMain->setColumns({{QStringLiteral("CONTRIBUYENTE"), QStringLiteral("Número"), 80},
                         {QStringLiteral("TITULO"), QStringLiteral("Titulo"), 340},
                         {QStringLiteral("NIF"), QStringLiteral("N.I.F."), 100}});
    DBGMain->CamposAOrdenar = {QStringLiteral("CONTRIBUYENTE"), QStringLiteral("TITULO"),
                               QStringLiteral("NIF")};
}

// The files of the taxpayer on screen; one being added has none yet.
void TFMContribuyentes::muestraHistorial() {
    // A row being inserted has no stored number yet, and an inactive or empty dataset has no
    // current row, so there is nothing to show.
    db::DataSet& ds = module().QMaestro;
    if (ds.state() == db::DataSet::State::Insert || !ds.active() || ds.isEmpty())
        return;
    // The dialog gets the main module with the taxpayer's number and title, and runs modally.
    HistoryDialog dialogo(module().DMMain, ds.field(QStringLiteral("CONTRIBUYENTE")).asInteger(),
                          ds.field(QStringLiteral("TITULO")).asString(), this);
    dialogo.exec();
}

// The static_cast holds because the constructor created this form's module as a TDMContribuyentes.
TDMContribuyentes& TFMContribuyentes::dm() const {
    return static_cast<TDMContribuyentes&>(module());
}

// The edit is bound to field on the master dataset. When allowed is not empty, a CharacterFilter
// is installed as an event filter, parented to the edit so that it is deleted with it. The edit is
// returned so callers can set widths or upper case.
DBEdit* TFMContribuyentes::edit(QFormLayout* form, const QString& caption, const QString& field,
                                const QString& allowed) {
    auto* e = new DBEdit(module().QMaestro, field, prompts());
    if (!allowed.isEmpty())
        e->installEventFilter(new CharacterFilter(allowed, e));
    form->addRow(caption, e);
    return e;
}

void TFMContribuyentes::buttonFicheroClick(DBEdit* fichero) {
    // The dialog starts in the folder of the path already typed. The filter string pairs a
    // description with a pattern, separated by "|".
    const QString chosen = prompts().openFileName(
        {QString(), QFileInfo(fichero->text()).path(), QString(),
         QStringLiteral("Database Files (*.gdb)|*.gdb|All files (*.*)|*.*"), QString()});
    // Cancelling returns an empty string and leaves the field untouched. A chosen file is entered
    // with native separators, as through typing.
    if (!chosen.isEmpty())
        fichero->enterText(QDir::toNativeSeparators(chosen));
}
