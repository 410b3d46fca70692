/*
 * Builds the Modelo 347 window on InformativeReturnForm. The base gets the file button's hint and
 * the three submission types, and two bar buttons open the declared parties and the leased
 * premises, each with a scrolling card and a sortable table. ajustaCampos keeps the country,
 * amount and cadastral fields in step with the data. It is wired to field, row and state changes
 * of both sets and also called once after both cards exist, since it uses the edit pointers those
 * cards create. A further button writes the 347 letters to a PDF the user names.
 */
#include "returns/informative/TFMM347.h"

#include "config/TDMMain.h"
#include "framework/CharacterFilter.h"
#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/Prompts.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBGridOrder.h"
#include "returns/informative/FichaInformativa.h"
#include "returns/informative/Letters347.h"
#include "returns/informative/TDMM347.h"
#include "util/Error.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The captions pair by position with the stored keys A to E, and each caption opens with the
// letter it stores.
const QStringList kClaves = {
    QStringLiteral("A-Compras: adquisiciones de bienes y servicios superiores a 3005,06 euros"),
    QStringLiteral("B-Ventas: entregas de bienes y servicios superiores a 3005,06 euros"),
    QStringLiteral("C-Cobros por cuenta de terceros superiores a 300,51 euros"),
    QStringLiteral("D-Adquisiciones de bienes o servicios al margen de actividad empresarial "
                   "superiores a 3005.06 euros"),
    QStringLiteral("E-Subvenciones y ayudas por parte de administraciones públicas superiores a "
                   "3005,06 euros"),
};

} // namespace

TFMM347::TFMM347(FormManager& manager)
    : InformativeReturnForm(
          manager, manager.modules().CreaModuloDatos<TDMM347>(),
          QStringLiteral("Genera fichero para su presentación por Internet"),
          {QStringLiteral("Papel"), QStringLiteral("Soporte"), QStringLiteral("Telemática")}) {
    setObjectName(QStringLiteral("FMM347"));
    setWindowTitle(QStringLiteral("Declaración anual de operaciones - MODELO 347"));
    // Both calls build their cards here, before the connections below, so EPais, EImporte,
    // EImporteCC and ECatastro exist before ajustaCampos first reads them.
    btDeclarados = lista(QStringLiteral("Declarados"), dm().QDeclarados, declarados(), false);
    // The premises are read again each time they are shown.
    btInmuebles = lista(QStringLiteral("Inmuebles"), dm().QInmuebles, inmuebles(), true);
    // What the row holds opens or closes the boxes that depend on it.
    for (db::DataSet* ds : {&dm().QDeclarados, &dm().QInmuebles}) {
        connect(ds, &db::DataSet::fieldChanged, this, [this] { ajustaCampos(); });
        connect(ds, &db::DataSet::currentChanged, this, [this] { ajustaCampos(); });
        connect(ds, &db::DataSet::stateChanged, this, [this] { ajustaCampos(); });
    }
    // This call sets the fields for whatever rows are current when the window opens, before any
    // change signal arrives.
    ajustaCampos();
    btCartas = botonBarra(QStringLiteral("btCartas"), QStringLiteral("Cartas 347"),
                          QStyle::SP_FileDialogListView,
                          QStringLiteral("Una carta a cada declarado con lo que se declara a su "
                                         "nombre, trimestre a trimestre"));
    connect(btCartas, &QToolButton::clicked, this, [this] { run([this] { cartas(); }); });
    resize(1040, 690);
}

// The letters where the user chooses, in the working folder.
void TFMM347::cartas() {
    // Without a current declaration no file name is asked for.
    if (!dm().hayRegistro())
        throw tributra::Error(QStringLiteral("No hay ninguna declaración en pantalla"));
    // The dialog suggests letters347::nombre for the current declaration, in the working folder,
    // with a PDF filter.
    const QString pdf = prompts().saveFileName(
        {QStringLiteral("Cartas 347"), dm().DMMain.DirectorioTrabajo(), letters347::nombre(dm()),
         QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")});
    // An empty name means the dialog was cancelled, and nothing is written.
    if (pdf.isEmpty())
        return;
    // escribe's result and the path go through letters347::grabadas, and prompts() is then told of
    // the written file.
    prompts().written(letters347::grabadas(letters347::escribe(dm(), pdf), pdf), pdf);
}

TDMM347& TFMM347::dm() const {
    // The cast holds because the constructor handed the base a module made by
    // CreaModuloDatos<TDMM347>.
    return static_cast<TDMM347&>(module());
}

// Builds the declared party's card and table on two tabs over QDeclarados.
QWidget* TFMM347::declarados() {
    db::DataSet& ds = dm().QDeclarados;
    auto* paginas = new QTabWidget;
    FichaInformativa f(ds, prompts());
    // On this card edit makes amount fields with FichaInformativa's importe, unlike the text
    // fields of the premises card.
    const auto edit = [&](const char* campo) { return f.importe(campo); };
    f.fila(0, 0, QStringLiteral("N.I.F."), f.edit("NIF"));
    f.fila(0, 1, QStringLiteral("Es el N.I.F. del"),
           new TDBComboBoxVC(ds, QStringLiteral("REPRESENTANTE"), prompts(),
                             {QStringLiteral("Nif Declarado"), QStringLiteral("Nif Representante")},
                             {QStringLiteral("0"), QStringLiteral("1")}));
    f.fila(1, 0, QStringLiteral("Apellidos y nombre o razón social"), f.alfanumerico("DECLARADO"),
           2);
    f.fila(2, 0, QStringLiteral("Provincia"), f.provincia("PROVINCIA"));
    // The agency's three-character country codes, in capitals.
    EPais = new TDBEDITFIND(ds, QStringLiteral("PAIS"), prompts(),
                            Lookup::named(QStringLiteral("T_PAISES"), QStringLiteral("PAIS"),
                                          QStringLiteral("TITULO")));
    // Typed codes are turned to capitals as they are entered.
    EPais->setUpperCase(true);
    EPais->setToolTip(QStringLiteral("Sólo con la provincia 99 (extranjero)"));
    f.fila(2, 1, QStringLiteral("País"), EPais);
    f.fila(3, 0, QStringLiteral("Clave"),
           new TDBComboBoxVC(ds, QStringLiteral("CLAVE"), prompts(), kClaves,
                             {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                              QStringLiteral("D"), QStringLiteral("E")}),
           2);
    const char* const trimestres[] = {"PRIMERO", "SEGUNDO", "TERCERO", "CUARTO"};
    const char* const transmisiones[] = {"TI_PRIMERO", "TI_SEGUNDO", "TI_TERCERO", "TI_CUARTO"};
    // Quarter t sits on row 4 + t. For t = 2 the row reads "3º trimestre" and is bound to TERCERO,
    // with transmissions bound to TI_TERCERO.
    for (int t = 0; t < 4; ++t) {
        f.fila(4 + t, 0, QStringLiteral("%1º trimestre").arg(t + 1), edit(trimestres[t]));
        f.fila(4 + t, 1, QStringLiteral("Transmisiones inmuebles %1º T.").arg(t + 1),
               edit(transmisiones[t]));
    }
    // Kept as a member so ajustaCampos can lock or unlock it.
    EImporte = edit("IMPORTE");
    f.fila(8, 0, QStringLiteral("Importe anual"), EImporte);
    auto* transmisionesTotal = edit("RECIBOTRANSMISIONES");
    // The transmissions total is locked here and nothing in this file unlocks it.
    transmisionesTotal->setLocked(true);
    f.fila(8, 1, QStringLiteral("Importe transmisiones"), transmisionesTotal);
    f.fila(9, 0, QStringLiteral("Importe en metálico"), edit("RECIBOMETALICO"));
    f.fila(9, 1, QStringLiteral("Ejercicio del metálico"), f.edit("EJERCICIOMETALICO"));
    f.fila(10, 0, QStringLiteral("Operación"),
           new TDBComboBoxVC(ds, QStringLiteral("TIPO_OPERACION"), prompts(),
                             {QString(), QStringLiteral("Operación seguro"),
                              QStringLiteral("Arrendto. local negocio")},
                             {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    EImporteCC = edit("IMPORTECC");
    f.fila(10, 1, QStringLiteral("Importe criterio de caja"), EImporteCC);
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(new DBCheckBox(QStringLiteral("Operacion IVA de caja"), ds,
                                     QStringLiteral("CC"), prompts()));
    marcas->addWidget(new DBCheckBox(QStringLiteral("Op. con inversión sujeto pasivo"), ds,
                                     QStringLiteral("SP"), prompts()));
    marcas->addWidget(
        new DBCheckBox(QStringLiteral("Op. régimen de depósito distinto del aduanero"), ds,
                       QStringLiteral("BV"), prompts()));
    // The check boxes share row 11 across all four grid columns. CC is the box ajustaCampos reads
    // to unlock the typed amounts.
    f.grid->addLayout(marcas, 11, 0, 1, 4);
    auto* nifIva = f.alfanumerico("NIFIVA");
    nifIva->setToolTip(QStringLiteral("Sólo para un declarado sin N.I.F. español"));
    f.fila(12, 0, QStringLiteral("N.I.F. operador comunitario"), nifIva);
    // The card's rows end at 12, so it is finished at 13 and wrapped to scroll.
    QWidget* hoja = desplazable(f.terminada(13));
    paginas->addTab(hoja, QStringLiteral("&Ficha"));

    // tabla adds the table tab to paginas with these columns and the four sortable fields, linked
    // to the card page.
    DBGDeclarados = tabla(paginas, ds, QStringLiteral("DBGDeclarados"),
                          {{QStringLiteral("ORDEN"), QStringLiteral("Orden")},
                           {QStringLiteral("NIF"), QStringLiteral("N.I.F.")},
                           {QStringLiteral("DECLARADO"), QStringLiteral("Declarado"), 300},
                           {QStringLiteral("CLAVE"), QStringLiteral("Clave")},
                           {QStringLiteral("PROVINCIA"), QStringLiteral("Prov.")},
                           {QStringLiteral("IMPORTE"), QStringLiteral("Importe"), 120}},
                          {QStringLiteral("ORDEN"), QStringLiteral("NIF"),
                           QStringLiteral("DECLARADO"), QStringLiteral("IMPORTE")},
                          hoja);
    return paginas;
}

// Builds the premises card and table on two tabs over QInmuebles.
QWidget* TFMM347::inmuebles() {
    db::DataSet& ds = dm().QInmuebles;
    auto* paginas = new QTabWidget;
    FichaInformativa f(ds, prompts());
    // Here edit makes plain text fields.
    const auto edit = [&](const char* campo) { return f.edit(campo); };
    f.fila(0, 0, QStringLiteral("N.I.F."), edit("NIF"));
    f.fila(0, 1, QStringLiteral("Es el"),
           new TDBComboBoxVC(
               ds, QStringLiteral("REPRESENTANTE"), prompts(),
               {QStringLiteral("N.I.F. arrendatario"), QStringLiteral("N.I.F. representante")},
               {QStringLiteral("0"), QStringLiteral("1")}));
    f.fila(1, 0, QStringLiteral("Arrendatario"), f.alfanumerico("ARRENDATARIO"), 2);
    f.fila(2, 0, QStringLiteral("Importe"), f.importe("IMPORTE"));
    f.fila(
        2, 1, QStringLiteral("Situación"),
        new TDBComboBoxVC(
            ds, QStringLiteral("SITUACION"), prompts(),
            {QString(), QStringLiteral("Inmueble situado en España, excepto Pais Vasco y Navarra"),
             QStringLiteral("Inmueble situado en Pais Vasco ó Navarra"),
             QStringLiteral("Inmueble sin referencia catastral"),
             QStringLiteral("Inmueble en el extranjero")},
            {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
             QStringLiteral("4")}));
    ECatastro = edit("CATASTRO");
    f.fila(3, 0, QStringLiteral("Referencia catastral"), ECatastro);
    f.fila(3, 1, QStringLiteral("Siglas"),
           new TDBEDITFIND(ds, QStringLiteral("SIGLAS"), prompts(),
                           {QStringLiteral("T_SIGLAS"),
                            {QStringLiteral("SIGLAS"), QStringLiteral("TITULO")},
                            QStringLiteral("SIGLAS"),
                            {},
                            {}}));
    f.fila(4, 0, QStringLiteral("Nombre de la vía"), f.alfanumerico("NOMBREVIA"), 2);
    const std::pair<const char*, const char*> numero[] = {{"Tipo numeración", "TIPONUM"},
                                                          {"Número", "NUMCASA"},
                                                          {"Calificador", "CALCASA"},
                                                          {"Bloque", "BLOQUE"},
                                                          {"Portal", "PORTAL"},
                                                          {"Escalera", "ESCALERA"},
                                                          {"Piso", "PISO"},
                                                          {"Puerta", "PUERTA"}};
    int r = 5;
    // Two parts of the number go on each row: i = 0 and 1 take row 5, and i = 6 and 7 take row 8,
    // with i % 2 choosing the column pair.
    for (size_t i = 0; i < std::size(numero); ++i)
        f.fila(r + int(i) / 2, int(i % 2), QString::fromUtf8(numero[i].first),
               edit(numero[i].second));
    // The eight parts use rows 5 to 8, so the address continues at row 9.
    r += 4;
    f.fila(r, 0, QStringLiteral("Complemento"), edit("COMPLEMENTO"), 2);
    f.fila(r + 1, 0, QStringLiteral("Localidad"), edit("LOCALIDAD"), 2);
    auto* municipio = edit("MUNICIPIO");
    // The municipality accepts only the characters CharacterFilter::kAlphabetic lets through.
    municipio->installEventFilter(new CharacterFilter(CharacterFilter::kAlphabetic, municipio));
    f.fila(r + 2, 0, QStringLiteral("Municipio"), municipio);
    f.fila(r + 2, 1, QStringLiteral("Código municipio"), edit("CODMUNICIPIO"));
    f.fila(r + 3, 0, QStringLiteral("Provincia"), f.provincia("PROVINCIA"));
    f.fila(r + 3, 1, QStringLiteral("Código postal"), edit("CODPOSTAL"));
    // r + 4 is 13, the row past the postal code.
    QWidget* hoja = desplazable(f.terminada(r + 4));
    paginas->addTab(hoja, QStringLiteral("&Ficha"));

    DBGInmuebles = tabla(paginas, ds, QStringLiteral("DBGInmuebles"),
                         {{QStringLiteral("ORDEN"), QStringLiteral("Orden")},
                          {QStringLiteral("NIF"), QStringLiteral("N.I.F.")},
                          {QStringLiteral("ARRENDATARIO"), QStringLiteral("Arrendatario"), 300},
                          {QStringLiteral("IMPORTE"), QStringLiteral("Importe"), 120}},
                         {QStringLiteral("ORDEN"), QStringLiteral("ARRENDATARIO")}, hoja);
    return paginas;
}

// The country only for a party abroad, tinted otherwise; the annual and cash-basis amounts
// typed only for a cash-basis party (else the quarters make them); the cadastral reference
// only for a premises with one.
void TFMM347::ajustaCampos() {
    db::DataSet& d = dm().QDeclarados;
    // The active() checks keep fields from being read off a closed set. Only a province of exactly
    // 99 counts as abroad.
    const bool extranjero = d.active() && d.field(QStringLiteral("PROVINCIA")).asString() == u"99";
    EPais->setEnabled(extranjero);
    // The country field keeps the form's normal base colour when usable and takes the tooltip base
    // colour otherwise, so a disabled box stands out.
    QPalette tinte = EPais->palette();
    tinte.setColor(QPalette::Base, extranjero ? palette().color(QPalette::Base)
                                              : palette().color(QPalette::ToolTipBase));
    EPais->setPalette(tinte);
    // Only CC equal to 1 unlocks the annual and cash-basis amounts. With CC at 0, or with no
    // active set, both stay locked.
    const bool caja = d.active() && d.field(QStringLiteral("CC")).asInteger() == 1;
    EImporte->setLocked(!caja);
    EImporteCC->setLocked(!caja);
    db::DataSet& i = dm().QInmuebles;
    // With no active premises the situation counts as 0, so the cadastral reference is usable only
    // for situations 1 and 2.
    const int situacion = i.active() ? i.field(QStringLiteral("SITUACION")).asInteger() : 0;
    ECatastro->setEnabled(situacion == 1 || situacion == 2);
}
