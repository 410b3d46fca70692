/*
 * Shows a model's campaign as a sortable table. The constructor fills the model list with what
 * Campaign::lista accepts. Choosing a model refills the periods, and a change of period, a toggle
 * of the checkbox or the button reruns Actualiza. Actualiza reads the rows through Campaign, keeps
 * them in filas_, and rebuilds the item model behind a sort proxy that sorts by the kOrden role
 * rather than by the shown text. A double click maps the view row back through the proxy to an
 * index of filas_, and Abre opens that taxpayer's return in its model's window.
 */
#include "returns/office/CampaignForm.h"

#include "config/TDMMain.h"
#include "framework/FormManager.h"
#include "framework/Prompts.h"
#include "framework/UserCommand.h"
#include "returns/ReturnForms.h"
#include "returns/ReturnModels.h"
#include "returns/informative/InformativeReturnForm.h"
#include "returns/periodic/PeriodicReturnForm.h"
#include "util/NumberFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// What a column sorts by: numbers as numbers, the rest as shown.
constexpr int kOrden = Qt::UserRole + 1;

// Every cell carries a sort key in kOrden: the given value when it is valid, else its own text. So
// the proxy sorts numbers and dates by value: taxpayer 9 comes before 12, where as text "12" would
// sort first.
QStandardItem* celda(const QString& texto, const QVariant& orden = {}) {
    auto* item = new QStandardItem(texto);
    item->setEditable(false);
    item->setData(orden.isValid() ? orden : QVariant(texto), kOrden);
    return item;
}

// A file with findings stands apart from a clean one: errors in red, warnings in orange.
QColor color(const Campaign::Fila& fila) {
    // Findings win over state: a row with errors is red and one with only warnings orange,
    // whatever its state. Only a row without findings takes its state's colour.
    if (fila.errores)
        return QColor(0xf8, 0xc8, 0xc8);
    if (fila.avisos)
        return QColor(0xfc, 0xdc, 0xb0);
    switch (fila.estado) {
    case Campaign::Estado::SinEmpezar:
        return QColor(0xee, 0xee, 0xee);
    case Campaign::Estado::Capturada:
        return QColor(0xff, 0xf3, 0xb0);
    case Campaign::Estado::Grabada:
        return QColor(0xc8, 0xee, 0xc8);
    case Campaign::Estado::Reemplazada:
        return QColor(0xc8, 0xdc, 0xf5);
    }
    // An invalid QColor, for an Estado outside the four cases.
    return {};
}

} // namespace

CampaignForm::CampaignForm(FormManager& manager) : manager_(manager) {
    setObjectName(QStringLiteral("FCampana"));
    setWindowTitle(QStringLiteral("Campaña de presentación"));
    auto* layout = new QVBoxLayout(this);
    auto* cabecera = new QHBoxLayout;
    CBModelo = new QComboBox;
    CBModelo->setObjectName(QStringLiteral("CBModelo"));
    // Each entry keeps the model code as its item data; the rest of the form reads the choice
    // through currentData, never through the caption.
    for (const returns::Listed& m : returns::all())
        if (Campaign::lista(m))
            CBModelo->addItem(QStringLiteral("Modelo ") + m.modelo(), m.modelo());
    CBPeriodo = new QComboBox;
    CBPeriodo->setObjectName(QStringLiteral("CBPeriodo"));
    CBTodos = new QCheckBox(QStringLiteral("Todos los contribuyentes"));
    CBTodos->setObjectName(QStringLiteral("CBTodos"));
    CBTodos->setToolTip(QStringLiteral("También los que no tienen ninguna declaración del modelo"));
    auto* actualiza = new QPushButton(QStringLiteral("&Actualiza"));
    actualiza->setObjectName(QStringLiteral("btActualiza"));
    // The returns listed are of the year the user works in.
    auto* ejercicio = new QLabel(QStringLiteral("Ejercicio %1").arg(manager_.main().ejercicio()));
    ejercicio->setObjectName(QStringLiteral("LEjercicio"));
    cabecera->addWidget(ejercicio);
    cabecera->addWidget(new QLabel(QStringLiteral("Modelo")));
    cabecera->addWidget(CBModelo);
    cabecera->addWidget(new QLabel(QStringLiteral("Período")));
    cabecera->addWidget(CBPeriodo);
    cabecera->addWidget(CBTodos);
    cabecera->addStretch();
    cabecera->addWidget(actualiza);
    layout->addLayout(cabecera);

    // Eight columns, in the order Actualiza builds each row; fila[4], fila[5] and fila[7] there
    // index this header.
    datos_ = new QStandardItemModel(0, 8, this);
    datos_->setHorizontalHeaderLabels(
        {QStringLiteral("Contribuyente"), QStringLiteral("NIF"), QStringLiteral("Nombre"),
         QStringLiteral("Estado"), QStringLiteral("Resultado"), QStringLiteral("Grabado"),
         QStringLiteral("Clase"), QStringLiteral("Comprobación del fichero")});
    orden_ = new QSortFilterProxyModel(this);
    orden_->setSourceModel(datos_);
    orden_->setSortRole(kOrden);
    DBGMain = new QTableView;
    DBGMain->setObjectName(QStringLiteral("DBGMain"));
    DBGMain->setModel(orden_);
    DBGMain->setSortingEnabled(true);
    DBGMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGMain->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGMain->verticalHeader()->hide();
    DBGMain->horizontalHeader()->setStretchLastSection(true);
    // Starts sorted by taxpayer number, the same order filas returns.
    DBGMain->sortByColumn(0, Qt::AscendingOrder);
    layout->addWidget(DBGMain, 1);
    LTotales = new QLabel;
    LTotales->setObjectName(QStringLiteral("LTotales"));
    layout->addWidget(LTotales);

    // A new model rebuilds the periods, which refreshes the list; the period box then triggers
    // Actualiza on its own later changes.
    connect(CBModelo, &QComboBox::currentIndexChanged, this, [this] { periodos(); });
    connect(CBPeriodo, &QComboBox::currentIndexChanged, this, [this] { Actualiza(); });
    connect(CBTodos, &QCheckBox::toggled, this, [this] { Actualiza(); });
    connect(actualiza, &QPushButton::clicked, this, [this] { Actualiza(); });
    // The view shows the proxy, not datos_, so after a sort a view row is not an index of filas_;
    // it is mapped to the source row first.
    connect(DBGMain, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { Abre(orden_->mapToSource(i).row()); });
    // The first fill: periodos also runs Actualiza, so the table is loaded as the form is built.
    periodos();
    resize(1100, 600);
}

// The model's periods but the one of none chosen; a return of the year has only the year.
void CampaignForm::periodos() {
    // With no model chosen, or a code the list lacks, m is null and the only period offered is the
    // annual one.
    const returns::Listed* m = returns::find(CBModelo->currentData().toString());
    // The blocker keeps clear() and addItem from firing currentIndexChanged, which would run
    // Actualiza once per item; the single call at the end stands for all of them.
    const QSignalBlocker quieto(CBPeriodo);
    CBPeriodo->clear();
    if (m && m->conPeriodo()) {
        for (const periods::Period& p : m->periodos())
            if (m->periodoValido(QLatin1String(p.code)))
                CBPeriodo->addItem(QString::fromUtf8(p.caption), QLatin1String(p.code));
    } else {
        // Empty period data, which Campaign ignores for a return of the year.
        CBPeriodo->addItem(QStringLiteral("Anual"), QString());
    }
    Actualiza();
}

void CampaignForm::Actualiza() {
    // If Campaign throws, the assignment is skipped and filas_ keeps its previous rows.
    framework::runCommand(manager_.prompts(), [this] {
        Campaign campana(manager_.main(), CBModelo->currentData().toString(),
                        CBPeriodo->currentData().toString());
        filas_ = campana.filas(CBTodos->isChecked());
    });
    // Sorting is off while rows are appended, so the proxy does not re-sort after each one.
    // Turning it back on re-sorts once, by the header's current column.
    DBGMain->setSortingEnabled(false);
    // The table is rebuilt from scratch each time; the old items are dropped here.
    datos_->setRowCount(0);
    for (const Campaign::Fila& f : filas_) {
        // Sort keys per column: the number for the taxpayer, the enum value for the state
        // (SinEmpezar through Reemplazada), the amount with 0 for none, and the file's moment with
        // an invalid date for none.
        QList<QStandardItem*> fila{
            celda(QString::number(f.contribuyente), f.contribuyente),
            celda(f.nif),
            celda(f.nombre),
            celda(Campaign::nombre(f.estado), int(f.estado)),
            celda(f.importe ? util::formatAmount(*f.importe) : QString(), f.importe.value_or(0)),
            celda(f.ultimo ? f.ultimo->momento.toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                           : QString(),
                  f.ultimo ? QVariant(f.ultimo->momento) : QVariant(QDateTime())),
            celda(f.ultimo ? history::clase(*f.ultimo) : QString()),
            celda(f.hallazgos)};
        // Every cell gets the row's colour, so the colour moves with the row when it is sorted.
        for (QStandardItem* c : fila)
            c->setBackground(color(f));
        fila[4]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The full path of the file, in the platform's separators, shows only as the tooltip of
        // the Grabado cell.
        if (f.ultimo)
            fila[5]->setToolTip(QDir::toNativeSeparators(f.ultimo->fichero));
        if (f.errores)
            fila[7]->setForeground(Qt::darkRed);
        datos_->appendRow(fila);
    }
    DBGMain->setSortingEnabled(true);
    DBGMain->resizeColumnsToContents();
    const Campaign::Totales t = Campaign::totales(filas_);
    // A return of records declares no result to add up.
    const bool conResultado =
        !returns::camposResultado(CBModelo->currentData().toString()).isEmpty();
    // The counts index porEstado by the enum's value; the result total is appended only for a
    // model that has result fields.
    LTotales->setText(
        QStringLiteral("%1 contribuyentes: %2 sin empezar, %3 capturadas, %4 grabadas, "
                       "%5 reemplazadas.")
            .arg(filas_.size())
            .arg(t.porEstado[int(Campaign::Estado::SinEmpezar)])
            .arg(t.porEstado[int(Campaign::Estado::Capturada)])
            .arg(t.porEstado[int(Campaign::Estado::Grabada)])
            .arg(t.porEstado[int(Campaign::Estado::Reemplazada)]) +
        (conResultado ? QStringLiteral(" Total del resultado: ") + util::formatAmount(t.importe)
                      : QString()));
}

// fila is an index into filas_, already mapped through the proxy. Anything out of range, such as
// -1 from an invalid index, is ignored.
void CampaignForm::Abre(int fila) {
    if (fila < 0 || fila >= int(filas_.size()))
        return;
    const QString modelo = CBModelo->currentData().toString();
    // A model with no window opens nothing.
    const returns::ReturnForm* forma = returns::findForm(modelo);
    if (!forma)
        return;
    framework::runCommand(manager_.prompts(), [&] {
        // The model's window is shown first, then told which return to open. Only the periodic and
        // informative kinds are told; any other window stays as shown.
        QWidget* ventana = forma->muestra(manager_, nullptr);
        const int contribuyente = filas_[size_t(fila)].contribuyente;
        const QString periodo = CBPeriodo->currentData().toString();
        bool abierta = false;
        if (auto* periodica = qobject_cast<PeriodicReturnForm*>(ventana))
            abierta = periodica->abre(contribuyente, periodo);
        else if (auto* informativa = qobject_cast<InformativeReturnForm*>(ventana))
            abierta = informativa->abre(contribuyente, periodo);
        // Only a return that opened is switched to soloConsulta; a window that did not open it is
        // left as it is.
        if (abierta)
            static_cast<TFModelos*>(ventana)->soloConsulta();
    });
}
