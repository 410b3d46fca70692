/*
 * Builds the Modelo 340 window. Above is the list and card of declarations over the module's
 * QMaestro, with tool-bar buttons that write the filing file, show the last file written and write
 * a PDF draft. Below are the issued and received invoice books, each with its own navigator,
 * scrolling card and sortable table. The constructor runs ficha before measuring the card for the
 * page control's minimum height, and only then adds the books under it. Each button action goes
 * through run. captura posts a pending edit of the declaration before the module reads the
 * accounting register.
 */
#include "returns/informative/TFMM340.h"

#include "config/TDMMain.h"
#include "framework/CharacterFilter.h"
#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/Prompts.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBGridOrder.h"
#include "framework/TDBNavigatorVC.h"
#include "framework/TEditControl.h"
#include "returns/Filing.h"
#include "returns/FilingPolicy.h"
#include "returns/FileViewerDialog.h"
#include "returns/LastFileWidget.h"
#include "returns/Periods.h"
#include "returns/RecordFileDraft.h"
#include "returns/informative/FichaInformativa.h"
#include "returns/informative/TDMM340.h"
#include "util/Error.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a tool button with its text under an icon from w's style; the caller places it on a bar
// and connects it.
QToolButton* boton(const QString& name, const QString& text, const QString& hint,
                   QStyle::StandardPixmap icono, QWidget* w) {
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setIcon(w->style()->standardIcon(icono));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
}

// What NormalizaNombre keeps: capitals, digits, blanks and a few signs.
const QString kMayusculas =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 &',-./:;_\u00B4\u00C7\u00D1");

// A look-up with its description beside it, read-only.
QWidget* conDescripcion(TDBEDITFIND* e) {
    // The margin-free row lets the pair fill one grid cell. The code is held to 60 pixels, and the
    // description field it fills through setLookUpEdit takes the row's stretch and at least 160
    // pixels.
    auto* fila = new QWidget;
    auto* l = new QHBoxLayout(fila);
    l->setContentsMargins(0, 0, 0, 0);
    auto* descripcion = new QLineEdit;
    descripcion->setMinimumWidth(160);
    e->setLookUpEdit(descripcion);
    e->setMaximumWidth(60);
    l->addWidget(e);
    l->addWidget(descripcion, 1);
    return fila;
}

// A list of long captions that opens wide but takes little of the card.
TDBComboBoxVC* lista(db::DataSet& ds, const char* campo, framework::Prompts& prompts,
                     const QStringList& textos, const QStringList& valores) {
    // Captions and stored values pair by position. Sizing to a minimum of 24 characters stops the
    // longest caption, such as the residence identification documents, from setting the combo's
    // width on the card.
    auto* c = new TDBComboBoxVC(ds, QLatin1String(campo), prompts, textos, valores);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(24);
    return c;
}

} // namespace

TFMM340::TFMM340(FormManager& manager)
    : TFMBase(manager, manager.modules().CreaModuloDatos<TDMM340>(), QStringLiteral("m.DECLARANTE"),
              QStringLiteral("m.PERSONA")) {
    setObjectName(QStringLiteral("FMM340"));
    setWindowTitle(QStringLiteral(
        "Modelo 340 - Declaración informativa de operaciones incluidas en los libros registro"));
    // The separator parts the three buttons added here from those the base form already put on
    // TBMain.
    TBMain->addSeparator();
    btImprime = boton(QStringLiteral("btImprime"), QStringLiteral("Fichero"),
                      QStringLiteral("Genera fichero para su presentación por Internet"),
                      QStyle::SP_DialogSaveButton, this);
    TBMain->addWidget(btImprime);
    connect(btImprime, &QToolButton::clicked, this,
            [this] { run([this] {
                // After writing, LUltimoFichero is refreshed, so ultimo(), which Ver fichero
                // opens, can follow the file just written.
                fileReturn(dm().DMMain, dm(), FilingPolicy::asks());
                LUltimoFichero->muestra();
            }); });
    btVerFichero =
        boton(QStringLiteral("btVerFichero"), QStringLiteral("Ver fichero"),
              QStringLiteral("Muestra campo a campo el último fichero grabado de esta declaración"),
              QStyle::SP_FileDialogContentsView, this);
    TBMain->addWidget(btVerFichero);
    connect(btVerFichero, &QToolButton::clicked, this,
            [this] { run([this] { FileViewerDialog::muestra(LUltimoFichero->ultimo(), this); }); });
    btBorrador = boton(QStringLiteral("btBorrador"), QStringLiteral("Borrador PDF"),
                       QStringLiteral("Borrador de la declaración para el cliente"),
                       QStyle::SP_FileDialogDetailedView, this);
    TBMain->addWidget(btBorrador);
    connect(btBorrador, &QToolButton::clicked, this, [this] {
        run([this] {
            // Without a current declaration the action throws before any folder is asked for, so
            // no draft is started.
            if (!dm().hayRegistro())
                throw tributra::Error(QStringLiteral("No hay ninguna declaración en pantalla"));
            // The draft is written where the user picks, starting from the working folder, from
            // the module's current declaration.
            draft::escribeDondeElija(prompts(), dm().DMMain.Database,
                                     dm().DMMain.DirectorioTrabajo(), dm());
        });
    });
    // The card must be built first: the minimum height below adds PEMain's size hint, the tab
    // bar's height and 24. For example, a card hint of 200 and a tab bar of 25 give 249.
    ficha();
    // The whole card shows, in edit too: the books take what is left.
    PageControl1->setMinimumHeight(PEMain->sizeHint().height() +
                                   PageControl1->tabBar()->sizeHint().height() + 24);
    // Under "NOMBRE" the declarant's surnames and name, as the module shows APELLIDOS.
    DBGMain->setColumns({{QStringLiteral("DECLARANTE"), QStringLiteral("DECLARANTE")},
                         {QStringLiteral("APELLIDOS"), QStringLiteral("NOMBRE"), 320},
                         {QStringLiteral("PERIODO"), QStringLiteral("PERIODO")},
                         {QStringLiteral("JUSTIFICANTE"), QStringLiteral("JUSTIFICANTE"), 140}});
    // Only the declarant and period columns of the list can be sorted.
    DBGMain->CamposAOrdenar = {QStringLiteral("DECLARANTE"), QStringLiteral("PERIODO")};

    // The declarations above, their books below, which take what the window leaves.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(PageControl1, 0);
    static_cast<QVBoxLayout*>(layout())->addWidget(libros(), 1);
    resize(1100, 690);
}

TDMM340& TFMM340::dm() const {
    // The cast holds because the constructor handed the base a module made by
    // CreaModuloDatos<TDMM340>.
    return static_cast<TDMM340&>(module());
}

// Lays out the declaration card in PEMain on four grid columns: caption, field, caption, field.
void TFMM340::ficha() {
    db::DataSet& ds = dm().QMaestro;
    auto* grid = new QGridLayout(PEMain);
    auto* declarante =
        new TDBEDITFIND(ds, QStringLiteral("DECLARANTE"), prompts(),
                        Lookup::named(QStringLiteral("T_CONTRIBUYENTES"),
                                      QStringLiteral("CONTRIBUYENTE"), QStringLiteral("TITULO")));
    auto* nombre = new QLineEdit;
    declarante->setLookUpEdit(nombre);
    declarante->setMaximumWidth(90);
    // The declarant field is NavMain's insert and edit control, as the first line field is for
    // each book's navigator.
    NavMain->InsertaControl = declarante;
    NavMain->EditaControl = declarante;
    // Puts the caption at column c and the widget at c + 1, spanning span columns. With c = 0 and
    // span 3 the contact person runs across columns 1 to 3.
    const auto fila = [&](int r, int c, const QString& titulo, QWidget* w, int span = 1) {
        grid->addWidget(new QLabel(titulo), r, c);
        grid->addWidget(w, r, c + 1, 1, span);
    };
    fila(0, 0, QStringLiteral("Declarante"), declarante);
    fila(0, 2, QStringLiteral("Apellidos nombre o Razón Social"), nombre);
    auto* persona = new DBEdit(ds, QStringLiteral("PERSONA"), prompts());
    // The contact person accepts only the characters CharacterFilter::kAlphabetic lets through.
    persona->installEventFilter(new CharacterFilter(CharacterFilter::kAlphabetic, persona));
    fila(1, 0, QStringLiteral("Persona contacto"), persona, 3);
    // The blank entry stores 0, so a declaration that is neither complementary nor substitutive
    // still has a value in TIPO.
    fila(2, 0, QStringLiteral("Tipo declaración"),
         new TDBComboBoxVC(
             ds, QStringLiteral("TIPO"), prompts(),
             {QString(), QStringLiteral("COMPLEMENTARIA"), QStringLiteral("SUSTITUTIVA")},
             {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    fila(2, 2, QStringLiteral("Nº Identificativo declaración anterior"),
         new DBEdit(ds, QStringLiteral("JUSTIFICANTE"), prompts()));
    fila(3, 0, QStringLiteral("Nif representante legal declarante"),
         new DBEdit(ds, QStringLiteral("NIF_REPRESENTANTE"), prompts()));
    QStringList meses, codigos;
    // The first entry of periods::kMeses is skipped. Each remaining month's caption and code go in
    // at the same index, so the combo stores the code of the month shown.
    for (const periods::Period& p : periods::kMeses.subspan(1)) {
        meses << QString::fromUtf8(p.caption);
        codigos << QLatin1String(p.code);
    }
    fila(3, 2, QStringLiteral("Periodo "),
         new TDBComboBoxVC(ds, QStringLiteral("PERIODO"), prompts(), meses, codigos));
    fila(4, 0, QStringLiteral("Código electrónico Autoliquidación I.V.A"),
         new DBEdit(ds, QStringLiteral("CE_M303"), prompts()));
    // The widget follows DECLARANTE and PERIODO of the master. The callback gives the module's
    // history entry only while there is a current declaration, and otherwise nothing.
    LUltimoFichero = new LastFileWidget(
        dm().DMMain, ds, {QStringLiteral("DECLARANTE"), QStringLiteral("PERIODO")},
        [this] {
            return dm().hayRegistro() ? std::optional(dm().entradaHistorial()) : std::nullopt;
        });
    grid->addWidget(LUltimoFichero, 4, 2, 1, 2);
    // Only the last column grows, so the captions and codes keep their widths.
    grid->setColumnStretch(3, 1);
}

// Puts the two books in tabs. Each call to libro sets NavEmitidas or NavRecibidas through its
// reference argument.
QWidget* TFMM340::libros() {
    auto* paginas = new QTabWidget;
    paginas->setObjectName(QStringLiteral("PCLibros"));
    paginas->addTab(libro(dm().QEmitidas, true, NavEmitidas),
                    QStringLiteral("Facturas expedidas (emitidas)"));
    paginas->addTab(libro(dm().QRecibidas, false, NavRecibidas),
                    QStringLiteral("Facturas recibidas"));
    // The books take the height the window leaves them, at least a few rows.
    paginas->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    paginas->setMinimumHeight(300);
    return paginas;
}

// A book's page: its navigator (and, for the issued one, the capture), its card, its table.
QWidget* TFMM340::libro(db::DataSet& lineas, bool emitidas, TDBNavigatorVC*& navegador) {
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    // The book's own tool bar: while a line is edited the rest of it waits.
    auto* barra = new QToolBar;
    // Assigning through the reference sets the form's member for this book before the rest of the
    // page uses it.
    navegador = new TDBNavigatorVC(prompts());
    navegador->setObjectName(emitidas ? QStringLiteral("NavEmitidas")
                                      : QStringLiteral("NavRecibidas"));
    navegador->setDataSource(&lineas);
    barra->addWidget(navegador);
    auto* hueco = new QWidget;
    // The expanding spacer pushes the notice and the capture button to the right end of the bar.
    hueco->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    barra->addWidget(hueco);
    // Only the issued book gets the accounting capture. The notice stays hidden until captura
    // shows it.
    if (emitidas) {
        edCaptura = new QLabel(QStringLiteral("Proceso en ejecución. Espere por favor..."));
        edCaptura->setObjectName(QStringLiteral("edCaptura"));
        edCaptura->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        edCaptura->hide();
        barra->addWidget(edCaptura);
        btConta = new QToolButton;
        btConta->setObjectName(QStringLiteral("btConta"));
        btConta->setText(QStringLiteral("Captura contabilidad"));
        connect(btConta, &QToolButton::clicked, this, [this] { run([this] { captura(); }); });
        barra->addWidget(btConta);
    }
    layout->addWidget(barra);

    FichaInformativa f(lineas, prompts());
    // Issued lines speak of collection (cobro) and received lines of payment (pago) in the
    // settlement captions below.
    const QString cobro = emitidas ? QStringLiteral("cobro") : QStringLiteral("pago");
    // FichaInformativa's fila takes a column pair, 0 or 1, not a grid column: pair 0 puts its
    // field at grid column 1, which the navigator set-up below relies on.
    f.fila(0, 0, QStringLiteral("Nif declarado"), f.alfanumerico("NIF_DECLARADO"));
    f.fila(0, 1, QStringLiteral("Nif representante legal"), f.alfanumerico("NIF_REPRESENTANTE"));
    DBEdit* razon = f.edit("RAZON_SOCIAL");
    razon->setToolTip(QStringLiteral("Solo admite mayúsculas"));
    // The name accepts only characters in kMayusculas.
    razon->installEventFilter(new CharacterFilter(kMayusculas, razon));
    f.fila(1, 0, QStringLiteral("Apellidos y nombre, razón social o denominación"), razon, 2);
    f.fila(2, 0, QStringLiteral("Código País"),
           conDescripcion(
               new TDBEDITFIND(lineas, QStringLiteral("COD_PAIS"), prompts(),
                               Lookup::named(QStringLiteral("T_PAISES_STD"), QStringLiteral("PAIS"),
                                             QStringLiteral("NOMBRE")))));
    // The keys store 0 to 6 in caption order; the blank caption stores 0.
    f.fila(2, 1, QStringLiteral("Clave Iden.Fiscal País Residencia"),
           lista(lineas, "CLAVE_IDENTIFICACION", prompts(),
                 {QString(), QStringLiteral("NIF"),
                  QStringLiteral("NIF/IVA (NIF OPERADOR INTRACOMUNITARIO)"),
                  QStringLiteral("Pasaporte"),
                  QStringLiteral("Documento oficial de identidad expedido por el "
                                 "país o territorio de residencia"),
                  QStringLiteral("Certificado de residendia fiscal"),
                  QStringLiteral("Otro documento probatorio")},
                 {"0", "1", "2", "3", "4", "5", "6"}));
    f.fila(3, 0, QStringLiteral("Nº iden. Fiscal País Residencia"), f.edit("NOI"));

    auto* detalle = new QGroupBox(QStringLiteral("Detalle factura expedida"));
    FichaInformativa d(lineas, prompts());
    QStringList claves, valores;
    // Each operation key from the module is stored, and its text is shown, at the same index.
    for (const auto& [clave, texto] : dm().clavesOperacion()) {
        valores << clave;
        claves << texto;
    }
    TDBComboBoxVC* claveOp = lista(lineas, "CLAVE_OP", prompts(), claves, valores);
    claveOp->setMaxVisibleItems(12);
    d.fila(0, 0, QStringLiteral("Clave de Operación"), claveOp, 2);
    d.fila(1, 0, QStringLiteral("Identificación de la factura"), d.edit("IDENTIFICACION_FRA"));
    d.fila(2, 0, QStringLiteral("Fecha expedición"), d.edit("FECHA_FRA"));
    d.fila(2, 1, QStringLiteral("Fecha operación"), d.edit("FECHA_OPERACION"));
    d.fila(3, 0, QStringLiteral("Base imponible"), d.importe("BASE"));
    // Rate combos are built from one list of options, with no separate stored values.
    const auto tipos = [&](const char* campo, const QStringList& opciones) {
        return new TDBComboBoxVC(lineas, QLatin1String(campo), prompts(), opciones);
    };
    d.fila(3, 1, QStringLiteral("Tipo impositivo (%)"),
           tipos("TIPO_IMPOSITIVO", {"0", "4", "7", "8", "10", "16", "18", "21"}));
    d.fila(4, 0, QStringLiteral("Cuota del impuesto"), d.importe("CUOTA"));
    d.fila(4, 1, QStringLiteral("Importe total factura"), d.importe("IMPORTE_FRA"));
    // r is the first row after the issued-only block. It stays 5 for received invoices and becomes
    // 11 for issued ones, so the settlement rows follow without a gap. For received lines, date
    // and amount take row 5, the means row 6, its detail row 7, and the group is finished at 8.
    int r = 5;
    if (emitidas) {
        d.fila(5, 0, QStringLiteral("Tipo req. equivalencia (%)"),
               tipos("TIPO_RECARGO", {"0", "0,5", "1", "1,4", "1,75", "4", "5,2"}));
        d.fila(5, 1, QStringLiteral("Cuota recargo"), d.importe("CUOTA_RECARGO"));
        d.fila(6, 0, QStringLiteral("Identificación factura rectificada"),
               d.edit("ID_FRA_RECTIFICADA"), 2);
        d.fila(7, 0, QStringLiteral("Situación del inmueble - obligatorio clave operacion R"),
               lista(lineas, "SIT_INMUEBLE", prompts(),
                     {QString(),
                      QStringLiteral("1-Inmueble con referencia catastral situado en cualquier "
                                     "punto del territorio español, excepto País Vasco y Navarra."),
                      QStringLiteral("2-Inmueble situado en la Comunidad Autónoma del País Vasco o "
                                     "en la Comunidad Foral de Navarra."),
                      QStringLiteral("3-Inmueble en cualquiera de las situaciones anteriores pero "
                                     "sin referencia catastral."),
                      QStringLiteral("4-Inmueble situado en el extranjero.")},
                     {"0", "1", "2", "3", "4"}),
               2);
        d.fila(8, 0, QStringLiteral("Referencia catastral"), d.edit("REF_CATASTRAL"));
        d.fila(9, 0, QStringLiteral("Importe percibido en metálico superior a 6.000€"),
               d.importe("COBRADO_METALICO"));
        d.fila(10, 0,
               QStringLiteral("Ejercicio cobro en metálico por importe superior a 6.000 €"),
               d.edit("EJERCICIO_COBRO"));
        r = 11;
    }
    d.fila(r, 0, QStringLiteral("Fecha ") + cobro, d.edit("FECHA_LIQUIDACION"));
    d.fila(r, 1, emitidas ? QStringLiteral("Importe cobrado") : QStringLiteral("Importe pagado"),
           d.importe("IMPORTE_LIQUIDADO"));
    d.fila(r + 1, 0, QStringLiteral("Medio ") + cobro + QStringLiteral(" utilizado"),
           lista(lineas, "MEDIO_LIQUIDACION", prompts(),
                 {QString(), QStringLiteral("CUENTA BANCARIA"), QStringLiteral("CHEQUE"),
                  QStringLiteral("OTROS MEDIO DE COBRO")},
                 {" ", "C", "T", "O"}));
    d.fila(r + 2, 0,
           QStringLiteral("Cuenta bancaria o medio ") + cobro + QStringLiteral(" utilizado"),
           d.edit("DETALLE_LIQUIDACION"), 2);
    (new QVBoxLayout(detalle))->addWidget(d.terminada(r + 3));
    // The detail group sits on row 4 across all four grid columns, under the four rows of party
    // data, so the card is finished at 5.
    f.grid->addWidget(detalle, 4, 0, 1, 4);
    QWidget* tarjeta = f.terminada(5);
    auto* area = new QScrollArea;
    area->setWidget(tarjeta);
    // A resizable scroll area fits the card to the page's width and scrolls only when the window
    // is too short.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // Grid cell (0, 1) holds the declared NIF's field placed by the first f.fila, so it becomes
    // the book navigator's insert and edit control.
    navegador->InsertaControl = f.grid->itemAtPosition(0, 1)->widget();
    navegador->EditaControl = navegador->InsertaControl;
    // A line is edited on its card alone.
    auto* edicion = new TEditControl(this);
    edicion->FichaEdicion = area;
    navegador->EditControl = edicion;

    auto* hojas = new QTabWidget;
    hojas->addTab(area, QStringLiteral("&Ficha"));
    auto* tabla = new QWidget;
    // The table is built on its own page. TabFicha ties it to the card page of the same book, and
    // both read the same lines.
    auto* grid = new TDBGridOrder(prompts(), tabla);
    grid->setObjectName(emitidas ? QStringLiteral("DBGEmitidas") : QStringLiteral("DBGRecibidas"));
    grid->setColumns({{QStringLiteral("NIF_DECLARADO"), QStringLiteral("N.I.F.")},
                      {QStringLiteral("IDENTIFICACION_FRA"), QStringLiteral("Factura"), 140},
                      {QStringLiteral("FECHA_OPERACION"), QStringLiteral("Fecha operación"), 120},
                      {QStringLiteral("RAZON_SOCIAL"), QStringLiteral("Razón social"), 320},
                      {QStringLiteral("CLAVE_OP"), QStringLiteral("Clave")}});
    // All five shown columns can be sorted.
    grid->CamposAOrdenar = {QStringLiteral("NIF_DECLARADO"), QStringLiteral("IDENTIFICACION_FRA"),
                            QStringLiteral("FECHA_OPERACION"), QStringLiteral("RAZON_SOCIAL"),
                            QStringLiteral("CLAVE_OP")};
    grid->TabFicha = area;
    grid->setDataSource(&lineas);
    (new QVBoxLayout(tabla))->addWidget(grid);
    hojas->addTab(tabla, QStringLiteral("&Tabla"));
    layout->addWidget(hojas, 1);
    return pagina;
}

// The red notice stays up while the register is read, whatever way the capture ends.
void TFMM340::captura() {
    edCaptura->show();
    // Processing events lets the notice paint before the capture holds the event loop.
    QApplication::processEvents();
    // The guard hides the notice on any exit from this method, a thrown error included.
    const auto oculta = qScopeGuard([this] { edCaptura->hide(); });
    // The capture saves the declaration first: saved through the navigator, as ✓ saves it,
    // the window leaves its editing and the file can be written.
    if (dm().QMaestro.editing())
        NavMain->BtnClick(TDBNavigatorVC::Button::Post);
    dm().CapturaContabilidad();
}
