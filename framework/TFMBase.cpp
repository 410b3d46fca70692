/*
 * Builds the register form: a search tool bar placed second in the form's layout, and a "&Tabla"
 * sheet whose grid is bound to the master. The filter button passes the typed text, made like the
 * stored values by normaliza_, to the module's FiltraMaestro; the other button clears the box and
 * restores the select. Both run their work through run, so a broken rule is shown instead of
 * escaping the click.
 */
#include "framework/TFMBase.h"

#include "framework/Prompts.h"
#include "framework/TDBGridOrder.h"
#include "framework/TDBNavigatorVC.h"
#include "framework/TDMBase.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TFMBase::TFMBase(FormManager& manager, TDMBase& module, const QString& campoNumerico,
                 const QString& campoTexto, QWidget* parent)
    : MaintenanceForm(manager, module, parent), campoNumerico_(campoNumerico),
      campoTexto_(campoTexto) {
    TTBusca = new QToolBar;
    TTBusca->setObjectName(QStringLiteral("TTBusca"));
    EBusca = new QLineEdit;
    EBusca->setObjectName(QStringLiteral("EBusca"));
    EBusca->setMinimumWidth(220);
    auto* label = new QLabel(QStringLiteral("&Buscar  "));
    label->setBuddy(EBusca);
    sbFiltro = new QToolButton;
    sbFiltro->setObjectName(QStringLiteral("sbFiltro"));
    sbFiltro->setToolTip(QStringLiteral("Aplicar filtro"));
    sbFiltro->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    sbNoFiltro = new QToolButton;
    sbNoFiltro->setObjectName(QStringLiteral("sbNoFiltro"));
    sbNoFiltro->setToolTip(QStringLiteral("Quitar filtro"));
    sbNoFiltro->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    TTBusca->addWidget(label);
    TTBusca->addWidget(EBusca);
    TTBusca->addSeparator();
    TTBusca->addWidget(sbFiltro);
    TTBusca->addWidget(sbNoFiltro);
    connect(sbFiltro, &QToolButton::clicked, this, &TFMBase::sbFiltroClick);
    connect(sbNoFiltro, &QToolButton::clicked, this, &TFMBase::sbNoFiltroClick);
    // Enter in an empty box removes the filter; with text it applies it.
    connect(EBusca, &QLineEdit::returnPressed, this,
            [this] { (EBusca->text().isEmpty() ? sbNoFiltro : sbFiltro)->click(); });
    // Index 1 puts the search bar right after the layout's first item.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, TTBusca);

    TSTabla = new QWidget;
    TSTabla->setObjectName(QStringLiteral("TSTabla"));
    DBGMain = new TDBGridOrder(prompts(), TSTabla);
    DBGMain->setObjectName(QStringLiteral("DBGMain"));
    // The grid is given the card sheet alongside its data source.
    DBGMain->TabFicha = TSFicha;
    (new QVBoxLayout(TSTabla))->addWidget(DBGMain);
    PageControl1->addTab(TSTabla, QStringLiteral("&Tabla"));
    DBGMain->setDataSource(&module.DSQMaestro);
}

void TFMBase::showEvent(QShowEvent* event) {
    MaintenanceForm::showEvent(event);
    EBusca->setFocus();
}

void TFMBase::buscaComo(std::function<QString(const QString&)> normaliza, const QString& ninguno) {
    normaliza_ = std::move(normaliza);
    ninguno_ = ninguno;
}

void TFMBase::sbFiltroClick() {
    run([this] {
        // A text that normalises to empty starts no search and leaves the current filter on.
        const QString texto = normaliza_(EBusca->text());
        if (texto.isEmpty())
            return;
        // An empty order sorts the result by the searched field.
        module().FiltraMaestro(texto, campoNumerico_, campoTexto_, QString());
        if (module().QMaestro.isEmpty())
            prompts().information(ninguno_.arg(QStringLiteral("«%1»").arg(texto)));
    });
}

void TFMBase::sbNoFiltroClick() {
    // The box is cleared before the command runs, so it stays empty even when restoring the select
    // fails.
    EBusca->clear();
    run([this] { module().QuitaFiltro(); });
}
