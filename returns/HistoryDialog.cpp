#include "returns/HistoryDialog.h"

#include "config/TDMMain.h"
#include "framework/UserCommand.h"
#include "returns/History.h"
#include "returns/ReturnModels.h"
#include "returns/Years.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

HistoryDialog::HistoryDialog(TDMMain& main, int contribuyente, const QString& nombre,
                             QWidget* parent)
    : QDialog(parent), main_(main), contribuyente_(contribuyente) {
    setObjectName(QStringLiteral("dlgHistorial"));
    setWindowTitle(
        QStringLiteral("Historial de presentaciones - %1 %2").arg(contribuyente).arg(nombre));
    auto* layout = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    CBModelo = new QComboBox;
    CBModelo->setObjectName(QStringLiteral("CBModelo"));
    // The empty string is lista's default, which means every model.
    CBModelo->addItem(QStringLiteral("Todos"), QString());
    for (const returns::Listed& listed : returns::all())
        CBModelo->addItem(QStringLiteral("Modelo ") + listed.modelo(), listed.modelo());
    CBEjercicio = new QComboBox;
    CBEjercicio->setObjectName(QStringLiteral("CBEjercicio"));
    CBEjercicio->addItem(QStringLiteral("Todos"), 0);
    for (int año = returns::lastYear(); año >= returns::firstYear(); --año)
        CBEjercicio->addItem(QString::number(año), año);
    filtros->addWidget(new QLabel(QStringLiteral("Modelo")));
    filtros->addWidget(CBModelo);
    filtros->addWidget(new QLabel(QStringLiteral("Ejercicio")));
    filtros->addWidget(CBEjercicio);
    filtros->addStretch();
    layout->addLayout(filtros);

    // Nine columns, in the order of the cells Actualiza builds. The indices 5 and 6, which it
    // right-aligns, are Resultado and Bytes.
    TFicheros = new QTableWidget(0, 9);
    TFicheros->setObjectName(QStringLiteral("TFicheros"));
    TFicheros->setHorizontalHeaderLabels(
        {QStringLiteral("Grabado"), QStringLiteral("Modelo"), QStringLiteral("Ejercicio"),
         QStringLiteral("Periodo"), QStringLiteral("Clase"), QStringLiteral("Resultado"),
         QStringLiteral("Bytes"), QStringLiteral("SHA-256"), QStringLiteral("Fichero")});
    TFicheros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TFicheros->setSelectionBehavior(QAbstractItemView::SelectRows);
    TFicheros->verticalHeader()->hide();
    TFicheros->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(TFicheros, 1);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Close);
    botones->button(QDialogButtonBox::Close)->setText(QStringLiteral("Salir"));
    // Salir only rejects the dialog; there is nothing to accept.
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botones);

    // The combos are connected only after they are filled, so adding their items triggers no
    // refresh. The single explicit call below fills the table.
    for (QComboBox* filtro : {CBModelo, CBEjercicio})
        connect(filtro, &QComboBox::currentIndexChanged, this, [this] { Actualiza(); });
    Actualiza();
    resize(1200, 520);
}

void HistoryDialog::Actualiza() {
    std::vector<history::Entrada> filas;
    // The query runs inside framework::runCommand with the prompts, and filas is assigned only
    // when lista returns.
    framework::runCommand(main_.prompts(), [&] {
        filas = history::lista(main_.Database, contribuyente_, CBModelo->currentData().toString(),
                                 CBEjercicio->currentData().toInt());
    });
    // All rows are dropped first, so a change of filter replaces the table rather than adding to
    // it.
    TFicheros->setRowCount(0);
    for (const history::Entrada& e : filas) {
        const int fila = TFicheros->rowCount();
        TFicheros->insertRow(fila);
        // These are the same columns and formats as the command-line list, except that the cover
        // has no row here.
        const QStringList celdas{e.momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                 e.modelo,
                                 QString::number(e.ejercicio),
                                 e.periodo,
                                 history::clase(e),
                                 history::resultado(e),
                                 QString::number(e.bytes),
                                 e.sha256,
                                 QDir::toNativeSeparators(e.fichero)};
        for (int c = 0; c < celdas.size(); ++c)
            TFicheros->setItem(fila, c, new QTableWidgetItem(celdas[c]));
        // An item was just set for every column, so item(fila, 5) and item(fila, 6) are not null.
        TFicheros->item(fila, 5)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        TFicheros->item(fila, 6)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The column widths follow the contents after each refresh, and the last column still
    // stretches with the window.
    TFicheros->resizeColumnsToContents();
}
