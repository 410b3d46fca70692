/*
 * Builds the editing window for model 202 on a TDMM202 data module. The constructor lays out the
 * head, the additional-data page, the box pages and the payment page, then wires the screen state
 * to the data. Two widget lists are gathered while the pages are built. The first holds the
 * cooperative boxes, which are enabled only while the tax-rate combo holds the cooperative value.
 * The second holds the boxes handed to the complementary-return header. The payment amount is not
 * a bound field: it is recomputed from the data module whenever the master record moves, changes
 * state or has a field changed.
 */
#include "returns/periodic/TFMM202.h"

#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/LookupSearch.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/periodic/BoxGridWidget.h"
#include "returns/periodic/Ficha.h"
#include "returns/periodic/TDMM202.h"
#include "util/NumberFormat.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Pairs a master-table field name with the caption of its check box or amount edit; texto is read
// as UTF-8 and campo as Latin-1.
struct Indicador {
    const char* campo;
    const char* texto;
};

// The company indicators, one check box each on the additional-data page, added top to bottom in
// this order.
const Indicador kIndicadores[] = {
    {"DA_3_LEY_49_2002", "Entidad que aplica el régimen de la Ley 49/2002, de 23 de diciembre"},
    {"DA_3_LEY_11_2009", "Entidad que aplica el régimen de la Ley 11/2009, de 26 de  octubre"},
    {"DA_3_POS_123",
     "Entidad que aplica el régimen de las entidades navieras en función del tonelaje"},
    {"DA_3_POS_124", "Entidad que cumpla los requisitos del art. 101 LIS y apliquen tipo de "
                     "gravamen art.29.1 1er párrafo LIS"},
    {"DA_3_POS_125", "Cifra de negocios de los 12 meses anteriores a la fecha de inicio del "
                     "período impositivo > 6.000.000  €"},
    {"DA_3_POS_126", "Cooperativa fiscalmente protegida"},
    {"DA_3_POS_133", "Marque esta casilla si concurre ALGUNA de las siguientes circunstancias"},
};

// The additional amounts, by the position each takes on page 2.
const Indicador kDatosAdicionales[] = {
    {"IA_5_P340", "Importe excluido por quitas o esperas"},
    {"IA_5_P357", "Parte integrada en la base imponible por esas operaciones"},
    {"IA_5_P374", "Parte integrada en la cuota (cooperativas)"},
    {"IA_5_P391", "Reversión de deterioros"},
    {"IA_5_P408", "Reserva para inversiones en Canarias"},
    {"IA_5_P425", "Bonificación art. 26 Ley 19/1994"},
    {"IA_5_P442", "Importe no computable por el régimen de la Zona Especial Canaria"},
    {"IA_5_P459", "Reducción de rentas con la bonificación del art. 33 LIS"},
    {"IA_5_P476", "Importe excluido por ampliaciones de capital por compensación de créditos"},
    {"IA_5_P493", "Rentas exentas del régimen del capítulo XIV"},
    {"IA_5_P510", "Bonificación art. 34 LIS"},
};

// Stored value of the tax-rate combo entry labelled "  01". muestraCooperativas compares against
// it, so it must stay equal to the value at that entry's index in the combo's value list.
const QString kCooperativa = QStringLiteral("00001");

} // namespace

TFMM202::TFMM202(FormManager& manager)
    : PeriodicReturnForm(manager, manager.modules().CreaModuloDatos<TDMM202>()) {
    setObjectName(QStringLiteral("FMM202"));
    NavMain->EditaControl = EContribuyente;

    // complementarias collects LIQA02 from the first box page and LIQB31 from the continuation
    // page; cooperativas collects LIQB40 and LIQB42 from the two article 40.3 pages.
    QList<QWidget*> complementarias, cooperativas;
    cabecera202();
    paginaDatosAdicionales();
    complementarias << paginaDeCasillas(0)->box(QStringLiteral("LIQA02"));
    paginaArticulo403(cooperativas);
    paginaArticulo403Continuacion(cooperativas, complementarias);
    paginaOtros();
    // cabeceraComplementaria runs after every page is built, so the list it receives already holds
    // both boxes.
    cabeceraComplementaria(QStringLiteral("DC_6"), QStringLiteral("DC_6_JUSTIFICANTE"),
                           complementarias);

    // The lambda copies cooperativas when it is connected, so this must come after both pages have
    // filled it; connecting earlier would toggle an incomplete list.
    connect(CBTipoGravamen, &QComboBox::currentIndexChanged, this,
            [this, cooperativas] { muestraCooperativas(cooperativas); });
    // Sets the initial enabled state for whatever the combo shows at construction, since no index
    // change has happened yet.
    muestraCooperativas(cooperativas);
    db::DataSet& ds = dm().QMaestro;
    // Moving to another record, changing the data set's state, or editing any field all refresh
    // the amount, because it is derived from the data module rather than bound to a field.
    for (auto signal : {&db::DataSet::currentChanged, &db::DataSet::stateChanged})
        connect(&ds, signal, this, [this] { muestraImporte(); });
    connect(&ds, &db::DataSet::fieldChanged, this, [this] { muestraImporte(); });
    // Fills the amount once for the record open at construction.
    muestraImporte();
    resize(1100, 690);
}

// The cast holds because the constructor gives the base class a module made by
// CreaModuloDatos<TDMM202>.
TDMM202& TFMM202::dm202() const {
    return static_cast<TDMM202&>(dm());
}

void TFMM202::cabecera202() {
    db::DataSet& ds = dm().QMaestro;
    auto* fecha = new DBEdit(ds, QStringLiteral("D2_FECHA_INICIO"), prompts());
    fecha->setMaximumWidth(100);
    auto* cnae = new TDBEDITFIND(ds, QStringLiteral("D2_CNAE"), prompts(),
                                 Lookup::named(QStringLiteral("CNAE"), QStringLiteral("CODIGO"),
                                               QStringLiteral("DESCRIPCION")));
    cnae->setMaximumWidth(70);
    auto* descripcion = new QLineEdit;
    descripcion->setMinimumWidth(260);
    // The description edit is bound to no field. It is handed to the code edit as its lookup edit,
    // the lookup being the CNAE table by CODIGO with DESCRIPCION.
    cnae->setLookUpEdit(descripcion);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Fecha inicio periodo impositivo")));
    row->addWidget(fecha);
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("C.N.A.E.")));
    row->addWidget(cnae);
    // Stretch factor 1 gives the description the row's spare width.
    row->addWidget(descripcion, 1);
    ficha()->addLayout(row);
}

void TFMM202::paginaDatosAdicionales() {
    auto* layout = new QVBoxLayout(pagina(QStringLiteral("Datos adicionales")));
    for (const Indicador& i : kIndicadores)
        layout->addWidget(new DBCheckBox(QString::fromUtf8(i.texto), dm().QMaestro,
                                         QLatin1String(i.campo), prompts()));
    auto* form = new QFormLayout;
    // Labels and stored values are parallel lists of twelve, matched by index. Picking "  15"
    // stores "00015", and "  01" stores kCooperativa. The headings "Con porcentaje único" and "Con
    // más de un porcentaje" store "00000", the same as the blank entry and "  00".
    CBTipoGravamen = new TDBComboBoxVC(
        dm().QMaestro, QStringLiteral("DA_3_POS_127"), prompts(),
        {QString(), QStringLiteral("Con porcentaje único"), QStringLiteral("  01"),
         QStringLiteral("  10"), QStringLiteral("  15"), QStringLiteral("  25"),
         QStringLiteral("  30"), QStringLiteral("  00"), QStringLiteral("Con más de un porcentaje"),
         QStringLiteral("  04/25"), QStringLiteral("  20/25"), QStringLiteral("  25/30")},
        {QStringLiteral("00000"), QStringLiteral("00000"), kCooperativa, QStringLiteral("00010"),
         QStringLiteral("00015"), QStringLiteral("00025"), QStringLiteral("00030"),
         QStringLiteral("00000"), QStringLiteral("00000"), QStringLiteral("04/25"),
         QStringLiteral("20/25"), QStringLiteral("25/30")});
    form->addRow(QStringLiteral("Tipo de gravamen del Impuesto sobre Sociedades del ejercicio en curso"),
                 CBTipoGravamen);
    // The turnover band stores "0" for blank and "1" to "3" for the three bands in the order
    // listed.
    form->addRow(QStringLiteral("Importe neto de la cifra de negocios de los doce meses anteriores"),
                 new TDBComboBoxVC(dm().QMaestro, QStringLiteral("DA_3_POS_132"), prompts(),
                                   {QString(),
                                    QStringLiteral("Igual o superior a 10 millones de euros e "
                                                   "inferior a 20 millones de euros."),
                                    QStringLiteral("Igual o superior a 20 millones de euros e "
                                                   "inferior a 60 millones de euros."),
                                    QStringLiteral("Igual o superior a 60 millones de euros.")},
                                   {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                    QStringLiteral("3")}));
    layout->addLayout(form);
    layout->addStretch();
}

void TFMM202::paginaArticulo403(QList<QWidget*>& cooperativas) {
    // Group (1,0) goes on the left and group (1,1) on the right, both columns with equal stretch.
    auto* layout = new QHBoxLayout(pagina(description().pagina(1)));
    auto* base = new QVBoxLayout;
    base->addWidget(new BoxGridWidget(description().grupo(1, 0), dm(), prompts()));
    base->addStretch();
    auto* unTipo = new BoxGridWidget(description().grupo(1, 1), dm(), prompts());
    // Box LIQB40 joins the list that muestraCooperativas enables and disables.
    cooperativas << unTipo->box(QStringLiteral("LIQB40"));
    auto* b1 = new QVBoxLayout;
    b1->addWidget(unTipo);
    b1->addStretch();
    layout->addLayout(base, 1);
    layout->addLayout(b1, 1);
}

void TFMM202::paginaArticulo403Continuacion(QList<QWidget*>& cooperativas,
                                            QList<QWidget*>& complementarias) {
    // Group (2,0) and the result group (2,1) share the page width 3 to 2.
    auto* layout = new QHBoxLayout(pagina(description().pagina(2)));
    auto* dosTipos = new BoxGridWidget(description().grupo(2, 0), dm(), prompts());
    cooperativas << dosTipos->box(QStringLiteral("LIQB42"));
    auto* resultado = new BoxGridWidget(description().grupo(2, 1), dm(), prompts());
    // LIQB31 is passed on to the complementary-return header together with LIQA02.
    complementarias << resultado->box(QStringLiteral("LIQB31"));
    // Nothing computes box 33: it is shown, never typed.
    resultado->box(QStringLiteral("LIQB33"))->setReadOnly(true);
    auto* b2 = new QVBoxLayout;
    b2->addWidget(dosTipos);
    b2->addStretch();
    auto* total = new QVBoxLayout;
    total->addWidget(resultado);
    total->addStretch();
    layout->addLayout(b2, 3);
    layout->addLayout(total, 2);
}

void TFMM202::paginaOtros() {
    auto* layout = new QHBoxLayout(pagina(QStringLiteral("&Otros datos de la declaración")));
    auto* ingreso = new QGroupBox(QStringLiteral("Ingreso"));
    auto* form = new QFormLayout(ingreso);
    // The return-type combo takes both its captions and its stored values from the form
    // description, so the choices follow that description.
    form->addRow(QStringLiteral("Seleccione el tipo de Declaración"),
                 new TDBComboBoxVC(dm().QMaestro, QStringLiteral("TIPO"), prompts(),
                                   description().listaTipos(), description().listaValores()));
    // EImporte is a plain edit bound to no field; muestraImporte writes the formatted amount into
    // it.
    EImporte = new QLineEdit;
    EImporte->setObjectName(QStringLiteral("EImporte"));
    makeCompanion(*EImporte, QPalette::Window);
    EImporte->setAlignment(Qt::AlignRight);
    EImporte->setMaximumWidth(140);
    form->addRow(QStringLiteral("Importe"), EImporte);
    auto* iban = new DBEdit(dm().QMaestro, QStringLiteral("IBAN"), prompts());
    iban->setMinimumWidth(280);
    form->addRow(QStringLiteral("IBAN"), iban);

    auto* adicionales = new QGroupBox;
    auto* grid = new QGridLayout(adicionales);
    grid->setVerticalSpacing(2);
    auto* comunica = new DBCheckBox(QStringLiteral("Comunicación de datos adicionales a la declaración "),
                                    dm().QMaestro, QStringLiteral("IA_5_DATOS_ADICIONAL"), prompts());
    auto* nrs = new DBEdit(dm().QMaestro, QStringLiteral("IA_5_NRS"), prompts());
    // The NRS edit follows the check box, so it is enabled only while additional data is being
    // communicated.
    connect(comunica, &QCheckBox::toggled, nrs, &QWidget::setEnabled);
    // toggled fires only on a change, so the state at construction is copied once here.
    nrs->setEnabled(comunica->isChecked());
    grid->addWidget(comunica, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Número de referencia de sociedades (NRS)")), 1, 0);
    grid->addWidget(nrs, 1, 1);
    // Rows 0 and 1 hold the check box and the NRS. The eleven amounts take rows 2 to 12, with the
    // caption in column 0 and the edit in column 1.
    int at = 2;
    for (const Indicador& d : kDatosAdicionales) {
        auto* importe = new DBEdit(dm().QMaestro, QLatin1String(d.campo), prompts());
        importe->setPuntoToComa(true);
        importe->setMaximumWidth(140);
        auto* caption = new QLabel(QString::fromUtf8(d.texto));
        caption->setWordWrap(true);
        grid->addWidget(caption, at, 0);
        grid->addWidget(importe, at++, 1);
    }
    auto* left = new QVBoxLayout;
    left->addWidget(ingreso);
    left->addStretch();
    layout->addLayout(left, 1);
    layout->addWidget(adicionales, 1);
}

void TFMM202::muestraCooperativas(const QList<QWidget*>& cooperativas) {
    // valueOf maps the current index to its stored value. Only the "  01" entry yields "00001", so
    // every other choice, the blank included, disables the boxes.
    const bool cooperativa = CBTipoGravamen->valueOf(CBTipoGravamen->currentIndex()) == kCooperativa;
    for (QWidget* w : cooperativas)
        w->setEnabled(cooperativa);
}

void TFMM202::muestraImporte() {
    // Rewrites the text from the module's amount on each call, so anything typed into EImporte is
    // replaced at the next refresh.
    EImporte->setText(util::formatAmount(dm202().Importe()));
}
