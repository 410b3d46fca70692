/*
 * Builds the model 190 form on a TDMM190 module. It makes a payee card, with look-ups for the key
 * and subkey of the income, and an additional-data page with family situation, counts of
 * descendants and ascendants, and incapacity amounts. All of these are bound to QPerceptores.
 * ajustaClave ties the two together: the key being typed decides whether the additional data shows
 * and which subkeys the look-up offers. It runs on every change of record, field or state and on
 * every key edit. EClave, ESubclave and PDatosAdicionales are kept as members for that purpose.
 */
#include "returns/informative/TFMM190.h"

#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBEDITFIND.h"
#include "returns/informative/FichaInformativa.h"
#include "returns/informative/TDMM190.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The family counts by group: each box and, beside it, how many of them count in full.
struct Recuento {
    const char* titulo;
    const char* campo;
    const char* entero;
};

// Each table gives one group box its rows, in order.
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
    : WithholdingSummaryForm(manager, manager.modules().CreaModuloDatos<TDMM190>()) {
    setObjectName(QStringLiteral("FMM190"));
    setWindowTitle(QStringLiteral("I.R.P.F. Resumen anual MODELO 190"));
    QWidget* ficha = perceptor();
    perceptores(ficha, datosAdicionales(), QStringLiteral("&Datos adicionales"),
                {{QStringLiteral("NIF"), QStringLiteral("N.I.F.")},
                 {QStringLiteral("PERCEPTOR"), QStringLiteral("Nombre perceptor"), 300},
                 {QStringLiteral("CLAVE_PER"), QStringLiteral("Clave percepcion"), 110},
                 {QStringLiteral("SUBCLAVE"), QStringLiteral("Subclave")},
                 {QStringLiteral("INTEGRA"), QStringLiteral("Percepción íntegra"), 120},
                 {QStringLiteral("RETENCIONES"), QStringLiteral("Retenciones"), 120}},
                {QStringLiteral("NIF"), QStringLiteral("PERCEPTOR"), QStringLiteral("CLAVE_PER")});

    // Reruns ajustaClave whenever the row, its fields or its state change, or the key is typed, so
    // the page and the subkeys follow the key shown.
    db::DataSet& ds = dm().QPerceptores;
    connect(&ds, &db::DataSet::fieldChanged, this, [this] { ajustaClave(); });
    connect(&ds, &db::DataSet::currentChanged, this, [this] { ajustaClave(); });
    connect(&ds, &db::DataSet::stateChanged, this, [this] { ajustaClave(); });
    connect(EClave, &QLineEdit::textEdited, this, [this] { ajustaClave(); });
    connect(EClave, &QLineEdit::editingFinished, this, [this] { ajustaClave(); });
    // Runs once so the page matches the first row before any event.
    ajustaClave();
    resize(1040, 690);
}

TDMM190& TFMM190::dm() const {
    return static_cast<TDMM190&>(module());
}

QWidget* TFMM190::perceptor() {
    FichaInformativa f(dm().QPerceptores, prompts());
    // A look-up's description beside it, over the rest of the row.
    const auto descripcion = [&](int r, TDBEDITFIND* e) {
        // A plain edit takes the look-up's description and fills columns 2 and 3 of the look-up's
        // row.
        auto* d = new QLineEdit;
        e->setLookUpEdit(d);
        f.grid->addWidget(d, r, 2, 1, 2);
    };
    identificacion(f, [&](const char* campo) { return f.alfanumerico(campo); });
    f.fila(2, 1, QStringLiteral("Ceuta o Melilla"),
           new TDBComboBoxVC(f.filas, QStringLiteral("CEUTA_MELILLA"), prompts(),
                             {QStringLiteral("No"), QStringLiteral("Sí")},
                             {QStringLiteral("0"), QStringLiteral("1")}));
    // Keys come from T_CLAVES_PERCEPCION and are typed in upper case, matching the upper-casing
    // ajustaClave applies.
    EClave = new TDBEDITFIND(f.filas, QStringLiteral("CLAVE_PER"), prompts(),
                             Lookup::named(QStringLiteral("T_CLAVES_PERCEPCION"),
                                           QStringLiteral("CLAVE"), QStringLiteral("TITULO")));
    EClave->setUpperCase(true);
    f.fila(3, 0, QStringLiteral("Clave de percepción"), EClave);
    descripcion(3, EClave);
    // ajustaClave narrows which subkeys this look-up offers to those of the current key.
    ESubclave =
        new TDBEDITFIND(f.filas, QStringLiteral("SUBCLAVE"), prompts(),
                        Lookup::named(QStringLiteral("T_SUBCLAVES"), QStringLiteral("SUBCLAVE"),
                                      QStringLiteral("TITULO")));
    f.fila(4, 0, QStringLiteral("Subclave"), ESubclave);
    descripcion(4, ESubclave);
    f.fila(5, 0, QStringLiteral("Percepción íntegra"), f.importe("INTEGRA"));
    f.fila(5, 1, QStringLiteral("Retenciones practicadas"), f.importe("RETENCIONES"));
    f.fila(6, 0, QStringLiteral("Valoración"), f.importe("VALORACION"));
    f.fila(6, 1, QStringLiteral("Ingresos a cta. efectuados"), f.importe("ACUENTA"));
    f.fila(7, 0, QStringLiteral("Ingresos a cta. repercutidos"), f.importe("REPERCUTIDOS"));
    f.fila(7, 1, QStringLiteral("Ejercicio devengo"), f.edit("EJERCICIO_DEV"));
    return f.terminada(8);
}

// The card's rows go into a group box that ajustaClave can hide; the stretch keeps the box at the
// top of the page.
QWidget* TFMM190::datosAdicionales() {
    FichaInformativa f(dm().QPerceptores, prompts());
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    PDatosAdicionales = new QGroupBox(
        QStringLiteral("Datos adicionales (sólo para percepciones de las claves A, B (subclaves "
                       "01 y 02), C Y D)"));
    PDatosAdicionales->setObjectName(QStringLiteral("PDatosAdicionales"));
    layout->addWidget(PDatosAdicionales);
    layout->addStretch();
    // Each value is its caption's first character: "1.- Soltero…" stores "1", and "0" stores "0".
    const auto combo = [&](const char* campo, const QStringList& textos) {
        QStringList valores;
        for (const QString& t : textos)
            valores << t.left(1);
        auto* c = new TDBComboBoxVC(f.filas, QLatin1String(campo), prompts(), textos, valores);
        // Long captions open in the list, not in the page's width.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The list opens wide enough for the long captions while the box stays about 24 characters
        // wide.
        c->setMinimumContentsLength(24);
        return c;
    };
    f.fila(0, 0, QStringLiteral("Año nacimiento"), f.edit("NACIMIENTO"));
    f.fila(0, 1, QStringLiteral("Sit. familiar"),
           combo("SIT_FAMILIAR", {QStringLiteral("0"),
                                  QStringLiteral("1.- Soltero, viudo, divorciado o separado con "
                                                 "hijos menores de 18 o incapacitados"),
                                  QStringLiteral("2.- Casado con cónyuge con rentas no "
                                                 "superiores a 1500 euros"),
                                  QStringLiteral("3.- Otras situaciones o no declarada")}));
    f.fila(1, 0, QStringLiteral("N.I.F. cónyuge"), f.alfanumerico("NIF_CONYUGE"));
    f.fila(1, 1, QStringLiteral("Discapacidad"),
           combo("DISCAPACIDAD",
                 {QStringLiteral("0.- Sin discapacidad"), QStringLiteral("1.- >=33% y <65%"),
                  QStringLiteral("2.- >=33% y <65% con Movilidad reducida"),
                  QStringLiteral("3.- >=65%")}));
    f.fila(2, 0, QStringLiteral("Tipo contrato"),
           combo("RELACION", {QStringLiteral("0"), QStringLiteral("1.-General"),
                              QStringLiteral("2.-Inferior 1 año"), QStringLiteral("3.-Especial")}));
    // Both checkboxes share row 2, filling columns 2 and 3 beside the contract type.
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(new DBCheckBox(QStringLiteral("Movilidad geográfica - acept. 2014"), f.filas,
                                     QStringLiteral("PROLONGACION"), prompts()));
    marcas->addWidget(new DBCheckBox(QStringLiteral("Movilidad Geográfica"), f.filas,
                                     QStringLiteral("MOVILIDAD"), prompts()));
    f.grid->addLayout(marcas, 2, 2, 1, 2);
    f.fila(3, 0, QStringLiteral("Reducciones (art. 17.2)"), f.importe("REDUCCIONES"));
    f.fila(3, 1, QStringLiteral("Gastos (art. 17.3)"), f.importe("GASTOS"));
    f.fila(4, 0, QStringLiteral("Pensiones compensatorias"), f.importe("PENSION"));
    f.fila(4, 1, QStringLiteral("Anualidades por alimentos"), f.importe("ALIMENTOS"));

    // Builds one count box: a "Por Entero" heading over column 2, then one row per count with its
    // title, count and in-full fields. kDescendientesDiscapacitados fills rows 1 to 3, and row 4
    // takes the stretch.
    const auto grupo = [&](const QString& titulo, std::span<const Recuento> recuentos) {
        auto* caja = new QGroupBox(titulo);
        auto* g = new QGridLayout(caja);
        g->addWidget(new QLabel(QStringLiteral("Por\nEntero")), 0, 2);
        g->setColumnStretch(0, 1);
        int r = 1;
        for (const Recuento& c : recuentos) {
            g->addWidget(new QLabel(QString::fromUtf8(c.titulo)), r, 0);
            for (const auto& [campo, columna] : {std::pair{c.campo, 1}, std::pair{c.entero, 2}}) {
                DBEdit* e = f.edit(campo);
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
    f.grid->addLayout(familia, 5, 0, 1, 4);
    // The loan option spans all four columns of row 6; it stores "0" or "1".
    f.grid->addWidget(
        combo(
            "PRESTAMO_VIVDA",
            {QStringLiteral("0- No ha resultado de aplicación la reducción del tipo de retención"),
             QStringLiteral("1- Si ha resultado de aplicación la reducción del tipo de "
                            "retención")}),
        6, 0, 1, 4);
    // Puts the three incapacity amounts in one row as label and amount pairs, in columns 0 to 5.
    auto* incapacidad = new QGroupBox(QStringLiteral("Incapacidad laboral (claves A y B.01)"));
    auto* g = new QGridLayout(incapacidad);
    int c = 0;
    for (const auto& [titulo, campo] :
         {std::pair{"Percepción int./valo.", "INCAPACIDAD_VALORACION"},
          std::pair{"Ingresos a cta. efectuados", "INCAPACIDAD_RET"},
          std::pair{"Ingresos a cta. repercutidos", "INCAPACIDAD_ACUENTA"}}) {
        g->addWidget(new QLabel(QString::fromUtf8(titulo)), 0, c++);
        g->addWidget(f.importe(campo), 0, c++);
    }
    f.grid->addWidget(incapacidad, 7, 0, 1, 4);
    (new QVBoxLayout(PDatosAdicionales))->addWidget(f.terminada(8));
    // The page, not the card, is returned: the card was placed inside PDatosAdicionales just
    // above.
    return pagina;
}

// The personal data only for keys A to D; the subkeys offered only those of the key.
void TFMM190::ajustaClave() {
    // Reads the typed text rather than the field, so the page updates while the key is still being
    // typed.
    const QString clave = EClave->text().trimmed().toUpper();
    PDatosAdicionales->setVisible(TDMM190::conDatosPersonales(clave));
    // The key is one letter of the list, so it can stand in the condition's text.
    const bool valida = clave.size() == 1 && clave.at(0) >= u'A' && clave.at(0) <= u'L';
    // A letter from A to L becomes a condition such as " CLAVE = 'B'" (typed "b"). Anything else
    // gives " 1 = 0", which matches no subkey.
    ESubclave->lookup.Condicion_add =
        valida ? QStringLiteral(" CLAVE = '%1'").arg(clave) : QStringLiteral(" 1 = 0");
    // Refreshes the subkey's description under the new condition.
    ESubclave->MuestraDescripcion();
}
