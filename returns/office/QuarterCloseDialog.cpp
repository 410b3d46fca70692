/*
 * Builds the period-close dialog: model check boxes, period, taxpayer selection, capture, replace
 * and drafts options, a results table and a summary. The close button runs cierra() under a
 * window-modal progress dialog. cierra() hands the choices to a QuarterClose, keeps the rows in
 * resultados_, and shows them through muestra(). Those stored rows are also what guardaCsv()
 * writes.
 */
#include "returns/office/QuarterCloseDialog.h"

#include "config/TDMMain.h"
#include "framework/Prompts.h"
#include "returns/ReturnModels.h"
#include "returns/office/DraftCommand.h"
#include "util/Error.h"
#include "util/NumberFormat.h"
#include "util/Win1252.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

QuarterCloseDialog::QuarterCloseDialog(TDMMain& main, QWidget* parent) : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("dlgCierre"));
    setWindowTitle(QStringLiteral("Cierre de periodo"));
    auto* layout = new QVBoxLayout(this);
    auto* modelos = new QGroupBox(QStringLiteral("Modelos"));
    auto* rejilla = new QGridLayout(modelos);
    int i = 0;
    // Boxes are laid out five to a row. Each one is named "CB" plus its model code, and cierra()
    // strips that prefix back off to get the chosen codes.
    for (const ReturnModel* m : returns::models()) {
        auto* caja = new QCheckBox(QStringLiteral("Modelo ") + m->modelo);
        caja->setObjectName(QStringLiteral("CB") + m->modelo);
        Modelos.push_back(caja);
        rejilla->addWidget(caja, i / 5, i % 5);
        ++i;
    }
    layout->addWidget(modelos);
    auto* form = new QFormLayout;
    // The returns filed are of the year the user works in.
    auto* ejercicio = new QLabel(QString::number(main.ejercicio()));
    ejercicio->setObjectName(QStringLiteral("LEjercicio"));
    form->addRow(QStringLiteral("Ejercicio"), ejercicio);
    CBPeriodo = new QComboBox;
    // The first period entry is left out. Each item carries the period code as its data, and that
    // code is what the run receives.
    for (const periods::Period& p : periods::kTrimestresYMeses.subspan(1))
        CBPeriodo->addItem(QString::fromUtf8(p.caption), QLatin1String(p.code));
    form->addRow(QStringLiteral("Período"), CBPeriodo);
    EContribuyentes = new QLineEdit;
    EContribuyentes->setPlaceholderText(QStringLiteral("Todos (o por ejemplo 1-500,612)"));
    form->addRow(QStringLiteral("Contribuyentes"), EContribuyentes);
    CBCaptura = new QCheckBox(QStringLiteral("Captura de la contabilidad (solo los "
                                             "contribuyentes con fichero enlace contable)"));
    CBCaptura->setChecked(true);
    form->addRow(QString(), CBCaptura);
    CBReemplaza = new QCheckBox(
        QStringLiteral("Reemplazar los ficheros ya grabados del periodo (si no, se listan)"), this);
    CBReemplaza->setObjectName(QStringLiteral("CBReemplaza"));
    form->addRow(QString(), CBReemplaza);
    EBorradores = new QLineEdit;
    EBorradores->setObjectName(QStringLiteral("EBorradores"));
    EBorradores->setPlaceholderText(
        QStringLiteral("Vacía: sin borradores; si no, un PDF por declaración presentada"));
    btBorradores = new QToolButton;
    btBorradores->setObjectName(QStringLiteral("btBorradores"));
    btBorradores->setText(QStringLiteral("…"));
    btBorradores->setToolTip(QStringLiteral("Elegir la carpeta de los borradores"));
    connect(btBorradores, &QToolButton::clicked, this, [this] {
        // The folder dialog starts at the typed folder, or at the working directory when the field
        // is blank. An empty answer leaves the field as it was.
        const QString carpeta = main_.prompts().folder(QStringLiteral("Carpeta de borradores"),
                                                       EBorradores->text().trimmed().isEmpty()
                                                           ? main_.DirectorioTrabajo()
                                                           : EBorradores->text().trimmed());
        if (!carpeta.isEmpty())
            EBorradores->setText(QDir::toNativeSeparators(carpeta));
    });
    auto* borradores = new QHBoxLayout;
    borradores->addWidget(EBorradores, 1);
    borradores->addWidget(btBorradores);
    form->addRow(QStringLiteral("Carpeta de borradores"), borradores);
    layout->addLayout(form);
    TResultados = new QTableWidget(0, 6);
    TResultados->setHorizontalHeaderLabels(
        {QStringLiteral("Contribuyente"), QStringLiteral("Modelo"), QStringLiteral("Casilla"),
         QStringLiteral("Importe"), QStringLiteral("Fichero o error"),
         QStringLiteral("Hallazgos")});
    TResultados->horizontalHeader()->setStretchLastSection(true);
    TResultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(TResultados, 1);
    LResumen = new QLabel;
    LResumen->setObjectName(QStringLiteral("LResumen"));
    layout->addWidget(LResumen);
    auto* botones = new QDialogButtonBox;
    botones->addButton(QStringLiteral("Salir"), QDialogButtonBox::RejectRole);
    btCierra = botones->addButton(QStringLiteral("Cerrar periodo"), QDialogButtonBox::ActionRole);
    btGuardaCsv = botones->addButton(QStringLiteral("Guardar CSV"), QDialogButtonBox::ActionRole);
    btGuardaCsv->setEnabled(false);
    layout->addWidget(botones);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btCierra, &QPushButton::clicked, this, [this] {
        // A range of 0 to 0 shows a busy indicator until the first progress call sets the maximum.
        QProgressDialog progreso(QStringLiteral("Cierre de periodo"), QStringLiteral("Cancelar"),
                                 0, 0, this);
        progreso.setWindowModality(Qt::WindowModal);
        progreso.setMinimumDuration(0);
        try {
            // The progress dialog must exist before cierra() runs, because cierra() finds it among
            // this dialog's children. Processing events at each check lets Cancel register, and a
            // cancel stops the run before the next taxpayer while keeping the rows already done.
            cierra([&] {
                QApplication::processEvents();
                return !progreso.wasCanceled();
            });
        } catch (const tributra::Error& e) {
            main_.prompts().error(e.message());
        }
    });
    connect(btGuardaCsv, &QPushButton::clicked, this, [this] {
        const QString ruta = QFileDialog::getSaveFileName(
            this, QStringLiteral("Guardar CSV"), QStringLiteral("cierre.csv"),
            QStringLiteral("CSV (*.csv)"));
        if (ruta.isEmpty())
            return;
        try {
            guardaCsv(ruta);
        } catch (const tributra::Error& e) {
            main_.prompts().error(e.message());
        }
    });
    resize(900, 560);
}

// An empty choice of models reaches QuarterClose, whose constructor refuses it.
void QuarterCloseDialog::cierra(const std::function<bool()>& sigue) {
    QStringList elegidos;
    for (QCheckBox* caja : Modelos)
        if (caja->isChecked())
            elegidos << caja->objectName().mid(2);
    QuarterClose cierre(main_, elegidos, CBPeriodo->currentData().toString(),
                         CBCaptura->isChecked());
    cierre.setReemplaza(CBReemplaza->isChecked());
    const QString borradores = EBorradores->text().trimmed();
    if (!borradores.isEmpty())
        cierre.setBorrador(DraftCommand::enCarpeta(borradores));
    const std::vector<int> lista = cierre.contribuyentes(EContribuyentes->text());
    // Without a progress dialog child, the run still goes ahead, only without progress updates.
    auto* progreso = findChild<QProgressDialog*>();
    resultados_ = cierre.ejecuta(
        lista,
        [&](int hechos, int total, int contribuyente) {
            if (!progreso)
                return;
            progreso->setMaximum(total);
            progreso->setValue(hechos);
            progreso->setLabelText(QStringLiteral("Contribuyente %1 (%2 de %3)")
                                       .arg(contribuyente)
                                       .arg(hechos + 1)
                                       .arg(total));
        },
        sigue);
    if (progreso) // gone before the message that follows
        progreso->reset();
    muestra();
    // The drafts message appears only when some row was newly filed, meaning it has no error and
    // was not already there.
    if (!borradores.isEmpty() &&
        std::any_of(resultados_.begin(), resultados_.end(), [](const QuarterClose::Resultado& r) {
            return r.error.isEmpty() && !r.yaGrabado;
        }))
        main_.prompts().written(
            QStringLiteral("Borradores de las declaraciones presentadas en : ") +
                QDir::toNativeSeparators(QDir(borradores).absolutePath()),
            QDir(borradores).absolutePath());
}

// Replaces the table with one row per result. The first cell joins the taxpayer number and name,
// and the file cell becomes "ERROR: " plus the message when there is one. The CSV button is
// enabled only when there are rows to save.
void QuarterCloseDialog::muestra() {
    TResultados->setRowCount(int(resultados_.size()));
    for (int fila = 0; fila < int(resultados_.size()); ++fila) {
        const QuarterClose::Resultado& r = resultados_[size_t(fila)];
        const QString importe =
            r.error.isEmpty() ? util::formatAmount(r.importe)
                              : QString();
        const QStringList celdas = {QStringLiteral("%1 %2").arg(r.contribuyente).arg(r.nombre),
                                    r.modelo,
                                    r.casilla,
                                    importe,
                                    r.error.isEmpty() ? QDir::toNativeSeparators(r.fichero)
                                                      : QStringLiteral("ERROR: ") + r.error,
                                    r.hallazgos};
        for (int c = 0; c < celdas.size(); ++c) {
            auto* celda = new QTableWidgetItem(celdas[c]);
            celda->setToolTip(celdas[c]); // the whole of what a narrow column cuts
            // Amounts read down their last digit.
            if (c == 3)
                celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            TResultados->setItem(fila, c, celda);
        }
    }
    TResultados->resizeColumnsToContents();
    LResumen->setText(QuarterClose::resumen(resultados_));
    btGuardaCsv->setEnabled(!resultados_.empty());
}

// The CSV is encoded as Windows-1252 and replaces any file already at the path. Failing to open or
// write is a tributra::Error that names the path in native form.
void QuarterCloseDialog::guardaCsv(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(util::toWin1252(QuarterClose::csv(resultados_))) < 0)
        throw tributra::Error(
            QStringLiteral("No se puede grabar el fichero %1").arg(QDir::toNativeSeparators(ruta)));
}
