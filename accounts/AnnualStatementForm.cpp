/*
 * The editing form of an AnnualStatement. It has a toolbar button that captures from the books,
 * and one tab per Page. Each tab is a scrolling grid of the statement's lines from Page::first to
 * Page::last, with a box for each exercise bound to the module's master set. Columns that the
 * module's ComputedBoxes lock get shaded boxes; all others get editable boxes. FijaEmpresa
 * switches the module's taxpayer and retitles the window.
 */
#include "accounts/AnnualStatementForm.h"

#include "accounts/AnnualStatement.h"
#include "framework/DBEdit.h"
#include "framework/DBShadedBox.h"
#include "framework/TDBNavigatorVC.h"
#include "util/Error.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

AnnualStatementForm::AnnualStatementForm(FormManager& manager, AnnualStatement& module,
                                         std::span<const Page> pages)
    : TFModelos(manager, module) {
    TBMain->addSeparator();
    sbCapturaConta = new QToolButton;
    sbCapturaConta->setObjectName(QStringLiteral("sbCapturaConta"));
    sbCapturaConta->setText(QStringLiteral("Contabili&dad"));
    sbCapturaConta->setToolTip(QStringLiteral("Captura datos desde contabilidad"));
    sbCapturaConta->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(sbCapturaConta, &QToolButton::clicked, this, [this] { run([this] { captura(); }); });
    TBMain->addWidget(sbCapturaConta);

    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("PCCuentas"));
    // Pages are built once here, in the span's order, from the statement's lines.
    for (const Page& page : pages)
        tabs->addTab(pagina(page), QString::fromUtf8(page.title));
    // The tab widget fills PEMain.
    auto* card = new QVBoxLayout(PEMain);
    card->addWidget(tabs);
}

AnnualStatement& AnnualStatementForm::dm() const {
    return static_cast<AnnualStatement&>(module());
}

void AnnualStatementForm::captura() {
    // puedeCapturar is false only when the statement needs an existing row and the taxpayer has
    // none. The message names the statement's table in lower case.
    if (!dm().puedeCapturar())
        throw tributra::Error(
            QStringLiteral("Esta empresa todavía no tiene %1: pulse Añadir (+) y grábelo, y "
                           "después capture de contabilidad")
                .arg(dm().statement().table.toLower()));
    dm().CapturaContabilidad();
}

void AnnualStatementForm::FijaEmpresa(int empresa) {
    dm().FijaEmpresa(empresa);
    // With no agency row, the name is empty and the title is the caption alone. The name is
    // appended with no separator.
    const QString nombre = dm().xAgencia.isEmpty()
                               ? QString()
                               : dm().xAgencia.field(QStringLiteral("NOMBRE")).asString();
    setWindowTitle(dm().statement().caption + nombre);
}

QWidget* AnnualStatementForm::pagina(const Page& page) {
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setVerticalSpacing(2);
    // Only the caption column takes extra width.
    grid->setColumnStretch(0, 1);
    grid->addWidget(new QLabel(QStringLiteral("EJERCICIO %1").arg(AnnualStatement::kEjercicio)),
                    0, 2, Qt::AlignCenter);
    grid->addWidget(
        new QLabel(QStringLiteral("EJERCICIO %1").arg(AnnualStatement::kEjercicioAnterior)), 0, 3,
        Qt::AlignCenter);
    const ComputedBoxes& totales = dm().totales();
    // Once a line's code matches page.first, inside stays true. If no code matches, the page holds
    // only its heading row.
    bool inside = false;
    int row = 1;
    for (const accounts::Line& line : dm().statement().lines) {
        inside = inside || qstrcmp(line.code, page.first) == 0;
        if (!inside)
            continue;
        auto* caption = new QLabel(QString::fromUtf8(line.caption));
        const bool total = line.source == accounts::Source::Total;
        if (total)
            caption->setStyleSheet(QStringLiteral("font-weight: bold"));
        grid->addWidget(caption, row, 0);
        grid->addWidget(new QLabel(QLatin1String(line.code)), row, 1);
        // Boxes for the current exercise go in column 2 and boxes for the previous one in column
        // 3, under the headings of row 0.
        for (bool previous : {false, true}) {
            const QString campo = accounts::column(line.code, previous);
            QLineEdit* edit = nullptr;
            // A locked column gets a shaded box; any other column gets a DBEdit for typing.
            if (totales.locked(campo)) {
                edit = new DBShadedBox(dm().QMaestro, campo, prompts());
            } else {
                auto* typed = new DBEdit(dm().QMaestro, campo, prompts());
                typed->setPuntoToComa(true);
                edit = typed;
            }
            edit->setMinimumWidth(130);
            grid->addWidget(edit, row, previous ? 3 : 2);
        }
        ++row;
        // If page.last never matches, the page runs to the end of the statement.
        if (qstrcmp(line.code, page.last) == 0)
            break;
    }
    // Stretching the row after the last line keeps the lines at the top.
    grid->setRowStretch(row, 1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    return scroll;
}
