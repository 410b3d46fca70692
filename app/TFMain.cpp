/*
 * The main window builds the menu bar, a toolbar of three buttons, a three-panel status bar and
 * the F8 and F3 shortcuts. Each menu choice goes through openForm, which runs it with the
 * framework's command runner. Actions start disabled and are enabled as a form is attached to
 * them: those built here, and the return forms that returns::forms() names, which are found by
 * object name. The working year lives in TDMMain and is changed only after the other windows
 * close. Closing this window closes every other top-level window and terminates the data module
 * before quitting.
 */
#include "app/TFMain.h"

#include "accounts/TDMDepositoXML.h"
#include "accounts/TFMIDP.h"
#include "accounts/TdlgDeposito.h"
#include "app/TFAcercaDe.h"
#include "app/TiledBackground.h"
#include "config/TDMMain.h"
#include "framework/FormManager.h"
#include "framework/Prompts.h"
#include "framework/UserCommand.h"
#include "memoria/TFMMemorias.h"
#include "memoria/TdlgCopiaMemoria.h"
#include "memoria/TdlgImpMemoria.h"
#include "memoria/TdlgImportaMemoria.h"
#include "platform/Calculator.h"
#include "returns/ReturnForms.h"
#include "returns/Years.h"
#include "returns/office/CampaignForm.h"
#include "returns/office/QuarterCloseDialog.h"
#include "taxpayers/TFMContribuyentes.h"
#include "taxpayers/TFMImportaCont.h"
#include "taxpayers/TFMImportaDatos.h"
#include "util/Error.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString kPhone = QStringLiteral("968 21 40 00");

} // namespace

TFMain::TFMain(TDMMain& dm, FormManager& forms, QWidget* parent)
    : QMainWindow(parent), dm_(dm), forms_(forms) {
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(QStringLiteral("Tributra 2018  -  Norvel Sistemas - Telf.: ") + kPhone);
    setCentralWidget(new TiledBackground(QPixmap(QStringLiteral(":/app/fondo.png"))));
    // A settings file that names no year, or one the program does not file, starts in the
    // latest year.
    try {
        returns::useYear(dm_);
    } catch (const tributra::Error&) {
        dm_.setEjercicio(returns::lastYear());
    }
    buildMenu();
    buildToolBar();
    buildStatusBar();
    // F8 opens the calculator, and F3 clicks the "Empresas" button, which runs AContribuyentes;
    // sbUsuarios must already exist, so buildToolBar has to run before this connect.
    connect(new QShortcut(Qt::Key_F8, this), &QShortcut::activated, this,
            &TFMain::SbCalculadoraClick);
    connect(new QShortcut(Qt::Key_F3, this), &QShortcut::activated, sbUsuarios,
            &QToolButton::click);
}

// Every action is a child of this window with an object name, which is how buildMenu and
// buildToolBar find them with findChild.
QAction* TFMain::newAction(const char* name, const QString& caption) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(false); // until its form is built
    return action;
}

void TFMain::buildMenu() {
    QAction* ASalir = newAction("ASalir", QStringLiteral("Salir de la aplicación"));
    // Entries with their handler connected here are enabled at once; the model entries wait for
    // the loop over returns::forms().
    ASalir->setEnabled(true);
    connect(ASalir, &QAction::triggered, this, &TFMain::ASalirExecute);

    QAction* AContribuyentes = newAction("AContribuyentes", QStringLiteral("Contribuyentes"));
    AContribuyentes->setEnabled(true);
    // The action itself is passed to MuestraFormulario together with the form type.
    connect(AContribuyentes, &QAction::triggered, this, [this, AContribuyentes] {
        openForm([&] { forms_.MuestraFormulario<TFMContribuyentes>(AContribuyentes); });
    });

    QMenu* archivos = menuBar()->addMenu(QStringLiteral("&Archivos"));
    archivos->addAction(AContribuyentes);
    QAction* AEjercicio = newAction("AEjercicio", QStringLiteral("Cambiar de ejercicio..."));
    AEjercicio->setEnabled(true);
    connect(AEjercicio, &QAction::triggered, this,
            [this] { openForm([this] { CambiaEjercicio(); }); });
    archivos->addAction(AEjercicio);
    archivos->addSeparator();
    archivos->addAction(
        dialogAction<TFMImportaDatos>("AImportaDatos", QStringLiteral("Importa Datos"), dm_));
    archivos->addAction(
        dialogAction<TFMImportaCont>("AImpCtb", QStringLiteral("Importa contribuyentes"), dm_));
    archivos->addAction(dialogAction<TdlgImportaMemoria>("ImportaMemoriabase1",
                                                         QStringLiteral("Importa Memoria"), dm_));
    archivos->addSeparator();
    archivos->addAction(
        dialogAction<QuarterCloseDialog>("ACierre", QStringLiteral("Cierre de periodo"), dm_));
    QAction* ACampana = newAction("ACampana", QStringLiteral("Campaña de presentación"));
    ACampana->setEnabled(true);
    connect(ACampana, &QAction::triggered, this,
            [this, ACampana] { openForm([&] { forms_.MuestraFormulario<CampaignForm>(ACampana); }); });
    archivos->addAction(ACampana);
    archivos->addSeparator();
    archivos->addAction(ASalir);

    QMenu* irpf = menuBar()->addMenu(QStringLiteral("I.R.P.F."));
    irpf->addAction(newAction("AMod111", QStringLiteral("Modelo 111")));
    irpf->addAction(newAction("AMod115", QStringLiteral("Modelo 115")));
    irpf->addAction(newAction("AMod123", QStringLiteral("Modelo 123")));
    irpf->addSeparator();
    irpf->addAction(newAction("AMod130", QStringLiteral("Modelo 130")));
    irpf->addAction(newAction("AMod131", QStringLiteral("Modelo 131")));
    irpf->addSeparator();
    irpf->addAction(newAction("AMod202", QStringLiteral("Modelo 202")));

    QMenu* iva = menuBar()->addMenu(QStringLiteral("I.V.A"));
    iva->addAction(newAction("AMod300", QStringLiteral("Modelo 303")));
    // Created but hidden, so they exist for findChild and stay out of the visible menu.
    for (QAction* hidden : {newAction("AMod310", QStringLiteral("Modelo 310")),
                            newAction("AMod311", QStringLiteral("Modelo 311"))}) {
        hidden->setVisible(false);
        iva->addAction(hidden);
    }

    QMenu* informativas = menuBar()->addMenu(QStringLiteral("Informativas"));
    informativas->addAction(newAction("AComunitarias", QStringLiteral("Modelo 349")));
    informativas->addAction(newAction("AMod340", QStringLiteral("Modelo 340")));

    QMenu* anuales = menuBar()->addMenu(QStringLiteral("Res.Anuales"));
    anuales->setObjectName(QStringLiteral("ResAnuales"));
    anuales->addAction(newAction("AMod180", QStringLiteral("Modelo 180")));
    anuales->addAction(newAction("AMod190", QStringLiteral("Modelo 190")));
    anuales->addAction(newAction("AMod390", QStringLiteral("Modelo 390")));
    anuales->addSeparator();
    anuales->addAction(newAction("AMod347", QStringLiteral("Mod. 347")));

    QMenu* cuentas = menuBar()->addMenu(QStringLiteral("Cuentas anuales"));
    QAction* AIDPymes = newAction("AIDPymes", QStringLiteral("Elaboración Cuentas Anuales"));
    AIDPymes->setEnabled(true);
    connect(AIDPymes, &QAction::triggered, this,
            [this, AIDPymes] { openForm([&] { forms_.MuestraFormulario<TFMIDP>(AIDPymes); }); });
    cuentas->addAction(AIDPymes);
    QAction* ADeposito =
        newAction("TraspasoaDepsitoDigital1", QStringLiteral("Traspaso a Depósito Digital"));
    ADeposito->setEnabled(true);
    connect(ADeposito, &QAction::triggered, this, [this] { TraspasoDeposito(); });
    cuentas->addAction(ADeposito);
    cuentas->addSeparator();
    QAction* AMemoria = newAction("AMemoria", QStringLiteral("Confección de Memorias"));
    AMemoria->setEnabled(true);
    connect(AMemoria, &QAction::triggered, this, [this, AMemoria] {
        openForm([&] { forms_.MuestraFormulario<TFMMemorias>(AMemoria); });
    });
    cuentas->addAction(AMemoria);
    cuentas->addAction(
        dialogAction<TdlgCopiaMemoria>("ACopiaMem", QStringLiteral("Copia memorias"), dm_));
    cuentas->addAction(dialogAction<TdlgImpMemoria>(
        "AMemObtener", QStringLiteral("Impresión de Memoria"), forms_.modules()));
    cuentas->addSeparator();

    // Each return form's action is found by its `accion` name among the actions made above. The
    // element is captured by reference, so what returns::forms() yields has to stay alive as long
    // as the actions.
    for (const returns::ReturnForm& form : returns::forms()) {
        auto* action = findChild<QAction*>(QLatin1String(form.accion));
        action->setEnabled(true);
        connect(action, &QAction::triggered, this,
                [this, action, &form] { openForm([&] { form.muestra(forms_, action); }); });
    }

    // The forms manager receives this menu to list the open windows.
    MGVentanas = menuBar()->addMenu(QStringLiteral("Ventanas"));
    MGVentanas->setObjectName(QStringLiteral("MGVentanas"));
    forms_.setWindowMenu(MGVentanas);

    QMenu* ayuda = menuBar()->addMenu(QStringLiteral("Ayuda"));
    QAction* acercaDe = ayuda->addAction(QStringLiteral("Acerca de"));
    acercaDe->setObjectName(QStringLiteral("Acercade1"));
    connect(acercaDe, &QAction::triggered, this, &TFMain::Acercade1Click);

    // Reached from no menu: the register of imports as a window, and the presenters.
    newAction("AImporta", QStringLiteral("Importación Archivos"));
    newAction("APresentadores", QStringLiteral("Presentadores"));
}

QToolButton* TFMain::newToolButton(const char* name, const QString& caption, const QString& hint,
                                   QAction* action) {
    // Every button is 153 by 47 pixels. With an action it mirrors the action's enabled state
    // through `changed` and triggers the action on click. With nullptr, as for the calculator, the
    // caller connects `clicked` itself.
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFixedSize(153, 47);
    if (action) {
        // The button keeps its own caption and follows the action's state.
        button->setEnabled(action->isEnabled());
        connect(action, &QAction::changed, button,
                [button, action] { button->setEnabled(action->isEnabled()); });
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
    }
    return button;
}

void TFMain::buildToolBar() {
    QToolBar* tbMain = addToolBar(QStringLiteral("tbMain"));
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    auto* SbSalir =
        newToolButton("SbSalir", QStringLiteral("Salir"), QStringLiteral("Salir de la aplicación"),
                      findChild<QAction*>(QStringLiteral("ASalir")));
    SbSalir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // The button is kept in sbUsuarios for the F3 shortcut.
    sbUsuarios = newToolButton("sbUsuarios", QStringLiteral("Empresas"), QString(),
                               findChild<QAction*>(QStringLiteral("AContribuyentes")));
    sbUsuarios->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    auto* SbCalculadora = newToolButton("SbCalculadora", QStringLiteral("Calculadora"),
                                        QStringLiteral("Calculadora (F8)"), nullptr);
    SbCalculadora->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    connect(SbCalculadora, &QToolButton::clicked, this, &TFMain::SbCalculadoraClick);
    for (QToolButton* b : {SbSalir, sbUsuarios, SbCalculadora})
        tbMain->addWidget(b);
}

void TFMain::buildStatusBar() {
    QStatusBar* SBMain = statusBar();
    SBMain->setObjectName(QStringLiteral("SBMain"));
    const std::pair<QString, int> panels[] = {{QStringLiteral("Empresa"), 400},
                                              {QStringLiteral("Ejercicio"), 250},
                                              {QStringLiteral("Usuario"), 150}};
    for (const auto& [text, width] : panels) {
        auto* panel = new QLabel(text);
        // The object names come from the text, as in "SBEmpresa", "SBEjercicio" and "SBUsuario";
        // LEjercicio is found by that name, so changing the panel's text breaks the lookup.
        panel->setObjectName(QStringLiteral("SB") + text);
        panel->setFixedWidth(width);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        SBMain->addWidget(panel);
    }
    LEjercicio = SBMain->findChild<QLabel*>(QStringLiteral("SBEjercicio"));
    muestraEjercicio();
}

void TFMain::muestraEjercicio() {
    LEjercicio->setText(QStringLiteral("Ejercicio %1").arg(dm_.ejercicio()));
}

void TFMain::CambiaEjercicio() {
    QStringList ejercicios;
    // The years are listed newest first, from lastYear() down to firstYear(), and the current year
    // is preselected.
    for (int año = returns::lastYear(); año >= returns::firstYear(); --año)
        ejercicios << QString::number(año);
    QInputDialog dialogo(this);
    dialogo.setWindowTitle(QStringLiteral("Ejercicio"));
    dialogo.setLabelText(QStringLiteral("Ejercicio en el que trabaja:"));
    dialogo.setComboBoxItems(ejercicios);
    dialogo.setTextValue(QString::number(dm_.ejercicio()));
    dialogo.setOkButtonText(QStringLiteral("Aceptar"));
    dialogo.setCancelButtonText(QStringLiteral("Cancelar"));
    if (showModal(dialogo) != QDialog::Accepted)
        return;
    const int elegido = dialogo.textValue().toInt();
    // Choosing the same year, or a window that refuses to close, leaves the year as it was. The
    // windows close before the new year is saved, so no open form still holds the old year's data.
    if (elegido == dm_.ejercicio() || !cierraVentanas())
        return;
    dm_.GrabaEjercicio(elegido);
    muestraEjercicio();
}

void TFMain::openForm(const std::function<void()>& open) {
    framework::runCommand(dm_.prompts(), open);
}

// A dialog owned by this window is not above the stay-on-top forms by itself: it would come
// up underneath an open one, and the program would look frozen.
int TFMain::showModal(QDialog& dialog) {
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    return dialog.exec();
}

void TFMain::TraspasoDeposito() {
    // The dialog picks the taxpayer, and cancelling it writes nothing. The message about where the
    // file went appears only when GeneraDeposito returns true.
    TdlgDeposito dialogo(dm_, this);
    if (showModal(dialogo) != QDialog::Accepted)
        return;
    framework::runCommand(dm_.prompts(), [&] {
        TDMDepositoXML deposito(dm_);
        if (deposito.GeneraDeposito(dialogo.empresa()))
            dm_.prompts().information(deposito.creado());
    });
}

void TFMain::ASalirExecute() {
    // close() goes on to closeEvent, which still asks every open form.
    if (dm_.prompts().question(QStringLiteral("¿Está seguro de salir de la aplicación?"),
                               QStringLiteral("Confirmación...")))
        close();
}

void TFMain::SbCalculadoraClick() {
    platform::startCalculator();
}

void TFMain::Acercade1Click() {
    TFAcercaDe about(dm_.Database.databaseName(), dm_.ejercicio(), this);
    showModal(about);
}

// Closing the main window ends the application: the open forms close first, each
// asking about its unsaved edits; one that cannot close keeps everything open.
bool TFMain::cierraVentanas() {
    // Only visible, parentless top-level windows other than this one are asked. The loop stops at
    // the first refusal, and the windows already closed stay closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !w->parentWidget() && !w->close())
            return false;
    return true;
}

void TFMain::closeEvent(QCloseEvent* event) {
    if (!cierraVentanas()) {
        // Ignoring the event keeps the main window and the application running.
        event->ignore();
        return;
    }
    // The data module is terminated only after every form has closed. quit() then ends the event
    // loop even if hidden top-level windows remain.
    dm_.terminate();
    QMainWindow::closeEvent(event);
    QApplication::quit();
}
