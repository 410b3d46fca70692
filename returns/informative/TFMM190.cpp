#include "returns/informative/TFMM190.h"

#include "framework/CharacterFilter.h"
#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBGridOrder.h"
#include "returns/informative/TDMM190.h"

#include <QGridLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The family counts by group: each box and, beside it, how many of them count in full.
struct Recuento {
    const char* titulo;
    const char* campo;
    const char* entero;
};

const Recuento kDescendientes[] = {
    {"Menores de 3 años", "DES_MENOR3", "DES_MENOR3_PE"},
    {"Resto", "DES_RESTO", "DES_PE"},
};
const Recuento kAscendientes[] = {
    {"Menores de 75 años", "ASC_MENOR75", "ASC_MENOR75_PE"},
    {"Mayores de 75 años", "ASC_MAYOR75", "ASC_MAYOR75_PE"},
};
const Recuento kDescendientesDiscapacitados[] = {
    {">=33% y <65%", "DIS_MENOR65", "DIS_MENOR65_PE"},
    {"Movilidad reducida", "DIS_MR", "DIS_PE"},
    {">=65%", "DIS_MAYOR65", "DIS_MAYOR65_PE"},
};
const Recuento kAscendientesDiscapacitados[] = {
    {">=33% y <65%", "ASC_DIS_MENOR65", "ASC_DIS_MENOR65_PE"},
    {"Movilidad reducida", "ASC_DIS_MR", "ASC_DIS_PE"},
    {">=65%", "ASC_DIS_MAYOR65", "ASC_DIS_MAYOR65_PE"},
};

} // namespace

TFMM190::TFMM190(FormManager& manager)
    : InformativeReturnForm(
          manager, manager.modules().CreaModuloDatos<TDMM190>(),
          QStringLiteral("Genera fichero para su presentación por Internet"),
          {QStringLiteral("Papel"), QStringLiteral("Soporte"), QStringLiteral("Telemática")}) {
    setObjectName(QStringLiteral("FMM190"));
    setWindowTitle(QStringLiteral("I.R.P.F. Resumen anual MODELO 190"));
    auto* paginas = new QTabWidget;
    QWidget* ficha = desplazable(perceptor());
    paginas->addTab(ficha, QStringLiteral("&Perceptores"));
    paginas->addTab(desplazable(datosAdicionales()), QStringLiteral("&Datos adicionales"));
    DBGPerceptores =
        tabla(paginas, dm().QPerceptores, QStringLiteral("DBGPerceptores"),
              {{QStringLiteral("NIF"), QStringLiteral("N.I.F.")},
               {QStringLiteral("PERCEPTOR"), QStringLiteral("Nombre perceptor"), 300},
               {QStringLiteral("CLAVE_PER"), QStringLiteral("Clave percepcion"), 110},
               {QStringLiteral("SUBCLAVE"), QStringLiteral("Subclave")},
               {QStringLiteral("INTEGRA"), QStringLiteral("Percepción íntegra"), 120},
               {QStringLiteral("RETENCIONES"), QStringLiteral("Retenciones"), 120}},
              {QStringLiteral("NIF"), QStringLiteral("PERCEPTOR"), QStringLiteral("CLAVE_PER")},
              ficha);
    lista(QStringLiteral("Perceptores"), dm().QPerceptores, paginas, false);

    db::DataSet& ds = dm().QPerceptores;
    connect(&ds, &db::DataSet::fieldChanged, this, [this] { ajustaClave(); });
    connect(&ds, &db::DataSet::currentChanged, this, [this] { ajustaClave(); });
    connect(&ds, &db::DataSet::stateChanged, this, [this] { ajustaClave(); });
    connect(EClave, &QLineEdit::textEdited, this, [this] { ajustaClave(); });
    connect(EClave, &QLineEdit::editingFinished, this, [this] { ajustaClave(); });
    ajustaClave();
    resize(1040, 690);
}

TDMM190& TFMM190::dm() const {
    return static_cast<TDMM190&>(module());
}

QWidget* TFMM190::perceptor() {
    db::DataSet& ds = dm().QPerceptores;
    auto* ficha = new QWidget;
    auto* grid = new QGridLayout(ficha);
    const auto edit = [&](const char* campo) {
        auto* e = new DBEdit(ds, QLatin1String(campo), prompts());
        e->setPuntoToComa(true);
        return e;
    };
    const auto fila = [&](int r, int c, const QString& titulo, QWidget* w, int span = 1) {
        grid->addWidget(new QLabel(titulo), r, c);
        grid->addWidget(w, r, c + 1, 1, span);
    };
    const auto alfanumerico = [&](const char* campo) {
        DBEdit* e = edit(campo);
        e->installEventFilter(new CharacterFilter(CharacterFilter::kAlphanumeric, e));
        return e;
    };
    fila(0, 0, QStringLiteral("N.I.F."), alfanumerico("NIF"));
    fila(0, 2, QStringLiteral("Es el"),
         new TDBComboBoxVC(
             ds, QStringLiteral("REPRESENTANTE"), prompts(),
             {QStringLiteral("Nif perceptor"), QStringLiteral("Nif Representante Legal")},
             {QStringLiteral("0"), QStringLiteral("1")}));
    fila(1, 0, QStringLiteral("Apellidos y nombre o denominación del perceptor"),
         alfanumerico("PERCEPTOR"), 3);
    fila(2, 0, QStringLiteral("Provincia"),
         new TDBEDITFIND(ds, QStringLiteral("PROVINCIA"), prompts(),
                         {QStringLiteral("T_PROVINCIAS"),
                          {QStringLiteral("PROVINCIA"), QStringLiteral("TITULO")},
                          QStringLiteral("PROVINCIA"),
                          QStringLiteral("TITULO"),
                          {}}));
    fila(2, 2, QStringLiteral("Ceuta o Melilla"),
         new TDBComboBoxVC(ds, QStringLiteral("CEUTA_MELILLA"), prompts(),
                           {QStringLiteral("No"), QStringLiteral("Sí")},
                           {QStringLiteral("0"), QStringLiteral("1")}));
    EClave = new TDBEDITFIND(ds, QStringLiteral("CLAVE_PER"), prompts(),
                             {QStringLiteral("T_CLAVES_PERCEPCION"),
                              {QStringLiteral("CLAVE"), QStringLiteral("TITULO")},
                              QStringLiteral("CLAVE"),
                              QStringLiteral("TITULO"),
                              {}});
    EClave->setUpperCase(true);
    auto* clave = new QLineEdit;
    clave->setReadOnly(true);
    clave->setFocusPolicy(Qt::NoFocus);
    EClave->setLookUpEdit(clave);
    fila(3, 0, QStringLiteral("Clave de percepción"), EClave);
    grid->addWidget(clave, 3, 2, 1, 2);
    ESubclave = new TDBEDITFIND(ds, QStringLiteral("SUBCLAVE"), prompts(),
                                {QStringLiteral("T_SUBCLAVES"),
                                 {QStringLiteral("SUBCLAVE"), QStringLiteral("TITULO")},
                                 QStringLiteral("SUBCLAVE"),
                                 QStringLiteral("TITULO"),
                                 {}});
    auto* subclave = new QLineEdit;
    subclave->setReadOnly(true);
    subclave->setFocusPolicy(Qt::NoFocus);
    ESubclave->setLookUpEdit(subclave);
    fila(4, 0, QStringLiteral("Subclave"), ESubclave);
    grid->addWidget(subclave, 4, 2, 1, 2);
    fila(5, 0, QStringLiteral("Percepción íntegra"), edit("INTEGRA"));
    fila(5, 2, QStringLiteral("Retenciones practicadas"), edit("RETENCIONES"));
    fila(6, 0, QStringLiteral("Valoración"), edit("VALORACION"));
    fila(6, 2, QStringLiteral("Ingresos a cta. efectuados"), edit("ACUENTA"));
    fila(7, 0, QStringLiteral("Ingresos a cta. repercutidos"), edit("REPERCUTIDOS"));
    fila(7, 2, QStringLiteral("Ejercicio devengo"), edit("EJERCICIO_DEV"));
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return ficha;
}

QWidget* TFMM190::datosAdicionales() {
    db::DataSet& ds = dm().QPerceptores;
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    PDatosAdicionales = new QGroupBox(
        QStringLiteral("Datos adicionales (sólo para percepciones de las claves A, B (subclaves "
                       "01 y 02), C Y D)"));
    PDatosAdicionales->setObjectName(QStringLiteral("PDatosAdicionales"));
    layout->addWidget(PDatosAdicionales);
    layout->addStretch();
    auto* grid = new QGridLayout(PDatosAdicionales);
    const auto edit = [&](const char* campo) {
        auto* e = new DBEdit(ds, QLatin1String(campo), prompts());
        e->setPuntoToComa(true);
        return e;
    };
    const auto fila = [&](int r, int c, const QString& titulo, QWidget* w) {
        grid->addWidget(new QLabel(titulo), r, c);
        grid->addWidget(w, r, c + 1);
    };
    const auto combo = [&](const char* campo, const QStringList& textos) {
        QStringList valores;
        for (const QString& t : textos)
            valores << t.left(1);
        auto* c = new TDBComboBoxVC(ds, QLatin1String(campo), prompts(), textos, valores);
        // Long captions open in the list, not in the page's width.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(24);
        return c;
    };
    fila(0, 0, QStringLiteral("Año nacimiento"), edit("NACIMIENTO"));
    fila(0, 2, QStringLiteral("Sit. familiar"),
         combo("SIT_FAMILIAR", {QStringLiteral("0"),
                                QStringLiteral("1.- Soltero, viudo, divorciado o separado con "
                                               "hijos menores de 18 o incapacitados"),
                                QStringLiteral("2.- Casado con cónyuge con rentas no superiores "
                                               "a 1500 euros"),
                                QStringLiteral("3.- Otras situaciones o no declarada")}));
    auto* conyuge = edit("NIF_CONYUGE");
    conyuge->installEventFilter(new CharacterFilter(CharacterFilter::kAlphanumeric, conyuge));
    fila(1, 0, QStringLiteral("N.I.F. cónyuge"), conyuge);
    fila(1, 2, QStringLiteral("Discapacidad"),
         combo("DISCAPACIDAD", {QStringLiteral("0.- Sin discapacidad"),
                                QStringLiteral("1.- >=33% y <65%"),
                                QStringLiteral("2.- >=33% y <65% con Movilidad reducida"),
                                QStringLiteral("3.- >=65%")}));
    fila(2, 0, QStringLiteral("Tipo contrato"),
         combo("RELACION", {QStringLiteral("0"), QStringLiteral("1.-General"),
                            QStringLiteral("2.-Inferior 1 año"), QStringLiteral("3.-Especial")}));
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(new DBCheckBox(QStringLiteral("Movilidad geográfica - acept. 2014"), ds,
                                     QStringLiteral("PROLONGACION"), prompts()));
    marcas->addWidget(new DBCheckBox(QStringLiteral("Movilidad Geográfica"), ds,
                                     QStringLiteral("MOVILIDAD"), prompts()));
    grid->addLayout(marcas, 2, 2, 1, 2);
    fila(3, 0, QStringLiteral("Reducciones (art. 17.2)"), edit("REDUCCIONES"));
    fila(3, 2, QStringLiteral("Gastos (art. 17.3)"), edit("GASTOS"));
    fila(4, 0, QStringLiteral("Pensiones compensatorias"), edit("PENSION"));
    fila(4, 2, QStringLiteral("Anualidades por alimentos"), edit("ALIMENTOS"));

    const auto grupo = [&](const QString& titulo, std::span<const Recuento> recuentos) {
        auto* caja = new QGroupBox(titulo);
        auto* g = new QGridLayout(caja);
        g->addWidget(new QLabel(QStringLiteral("Por\nEntero")), 0, 2);
        g->setColumnStretch(0, 1);
        int r = 1;
        for (const Recuento& c : recuentos) {
            g->addWidget(new QLabel(QString::fromUtf8(c.titulo)), r, 0);
            for (const auto& [campo, columna] : {std::pair{c.campo, 1}, std::pair{c.entero, 2}}) {
                DBEdit* e = edit(campo);
                e->setMaximumWidth(50);
                g->addWidget(e, r, columna);
            }
            ++r;
        }
        g->setRowStretch(r, 1);
        return caja;
    };
    auto* familia = new QHBoxLayout;
    familia->addWidget(grupo(QStringLiteral("Descendientes"), kDescendientes));
    familia->addWidget(grupo(QStringLiteral("Ascendientes"), kAscendientes));
    familia->addWidget(
        grupo(QStringLiteral("Descendientes discapacitados"), kDescendientesDiscapacitados));
    familia->addWidget(
        grupo(QStringLiteral("Ascendientes discapacitados"), kAscendientesDiscapacitados));
    grid->addLayout(familia, 5, 0, 1, 4);
    grid->addWidget(
        combo("PRESTAMO_VIVDA",
              {QStringLiteral("0- No ha resultado de aplicación la reducción del tipo de retención"),
               QStringLiteral("1- Si ha resultado de aplicación la reducción del tipo de "
                              "retención")}),
        6, 0, 1, 4);
    auto* incapacidad = new QGroupBox(QStringLiteral("Incapacidad laboral (claves A y B.01)"));
    auto* g = new QGridLayout(incapacidad);
    int c = 0;
    for (const auto& [titulo, campo] :
         {std::pair{"Percepción int./valo.", "INCAPACIDAD_VALORACION"},
          std::pair{"Ingresos a cta. efectuados", "INCAPACIDAD_RET"},
          std::pair{"Ingresos a cta. repercutidos", "INCAPACIDAD_ACUENTA"}}) {
        g->addWidget(new QLabel(QString::fromUtf8(titulo)), 0, c++);
        g->addWidget(edit(campo), 0, c++);
    }
    grid->addWidget(incapacidad, 7, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return pagina;
}

// The personal data only for keys A to D; the subkeys offered only those of the key.
void TFMM190::ajustaClave() {
    const QString clave = EClave->text().trimmed().toUpper();
    PDatosAdicionales->setVisible(TDMM190::conDatosPersonales(clave));
    // The key is one letter of the list, so it can stand in the condition's text.
    const bool valida = clave.size() == 1 && clave.at(0) >= u'A' && clave.at(0) <= u'L';
    ESubclave->lookup.Condicion_add =
        valida ? QStringLiteral(" CLAVE = '%1'").arg(clave) : QStringLiteral(" 1 = 0");
    ESubclave->MuestraDescripcion();
}
