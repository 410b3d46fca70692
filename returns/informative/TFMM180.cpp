/*
 * Builds the model 180 form on a TDMM180 module that the form manager creates. It makes two cards,
 * both bound to the module's QPerceptores: the landlord's withholding data and the rented
 * premises' address. It hands both to the base form's perceptores with the list's columns. Each
 * card is a FichaInformativa grid filled by row and column and closed with terminada.
 */
#include "returns/informative/TFMM180.h"

#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBEDITFIND.h"
#include "returns/informative/FichaInformativa.h"
#include "returns/informative/TDMM180.h"

TFMM180::TFMM180(FormManager& manager)
    : WithholdingSummaryForm(manager, manager.modules().CreaModuloDatos<TDMM180>()) {
    setObjectName(QStringLiteral("FMM180"));
    setWindowTitle(QStringLiteral("I.R.P.F. Resumen anual MODELO 180"));
    QWidget* ficha = perceptor();
    // Each column is a field, a heading and an optional width; the last list names the NIF and
    // PERCEPTOR fields for the base form's use.
    perceptores(ficha, inmueble(), QStringLiteral("&Inmueble"),
                {{QStringLiteral("NIF"), QStringLiteral("N.I.F.")},
                 {QStringLiteral("PERCEPTOR"), QStringLiteral("Nombre perceptor"), 300},
                 {QStringLiteral("BASE"), QStringLiteral("Base retenciones"), 120},
                 {QStringLiteral("RETENCION"), QStringLiteral("% retención")},
                 {QStringLiteral("CUOTA"), QStringLiteral("Ret. e ingresos a cuenta"), 160}},
                {QStringLiteral("NIF"), QStringLiteral("PERCEPTOR")});
    resize(1040, 690);
}

// The cast holds because the constructor always gives the base form a TDMM180.
TDMM180& TFMM180::dm() const {
    return static_cast<TDMM180&>(module());
}

QWidget* TFMM180::perceptor() {
    FichaInformativa f(dm().QPerceptores, prompts());
    // Identification fields are typed in upper case.
    const auto mayusculas = [&](const char* campo) {
        DBEdit* e = f.alfanumerico(campo);
        e->setUpperCase(true);
        return e;
    };
    identificacion(f, mayusculas);
    // Stores "1" for money income and "2" for income in kind.
    f.fila(2, 1, QStringLiteral("Modalidad"),
           new TDBComboBoxVC(f.filas, QStringLiteral("MODALIDAD"), prompts(),
                             {QStringLiteral("Rendimientos dinerarios"),
                              QStringLiteral("Rendimientos en especie")},
                             {QStringLiteral("1"), QStringLiteral("2")}));
    f.fila(3, 0, QStringLiteral("Base retenciones"), f.importe("BASE"));
    f.fila(3, 1, QStringLiteral("% retención"), f.importe("RETENCION"));
    f.fila(4, 0, QStringLiteral("Ret. e ingresos a cuenta"), f.importe("CUOTA"));
    f.fila(4, 1, QStringLiteral("Ejercicio devengo"), f.edit("EJERCICIO_DEV"));
    // 5 is one past the last row used.
    return f.terminada(5);
}

// The premises' address, typed in upper case.
QWidget* TFMM180::inmueble() {
    // The premises' fields live on the same landlord row, so a landlord and its premises are
    // edited together.
    FichaInformativa f(dm().QPerceptores, prompts());
    const auto edit = [&](const char* campo) {
        DBEdit* e = f.edit(campo);
        e->setUpperCase(true);
        return e;
    };
    // The last argument spans the field over both columns; stores "1", "2" or "3" for the three
    // situations.
    f.fila(0, 0, QStringLiteral("Situación"),
           new TDBComboBoxVC(
               f.filas, QStringLiteral("SITUACION"), prompts(),
               {QStringLiteral("Inmueble situado en España, excepto Pais Vasco y Navarra"),
                QStringLiteral("Inmueble situado en Pais Vasco ó Navarra"),
                QStringLiteral("Inmueble sin referencia catastral")},
               {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
           2);
    f.fila(1, 0, QStringLiteral("Referencia catastral"), edit("CATASTRO"));
    // Types of road are looked up in T_SIGLAS by SIGLAS, with TITULO shown.
    auto* via = new TDBEDITFIND(f.filas, QStringLiteral("TIPOVIA"), prompts(),
                                {QStringLiteral("T_SIGLAS"),
                                 {QStringLiteral("SIGLAS"), QStringLiteral("TITULO")},
                                 QStringLiteral("SIGLAS"),
                                 {},
                                 {}});
    via->setUpperCase(true);
    f.fila(1, 1, QStringLiteral("Tipo de vía"), via);
    f.fila(2, 0, QStringLiteral("Nombre de la vía pública"), edit("NOMBREVIA"), 2);
    const std::pair<const char*, const char*> numero[] = {{"Tipo Numeración", "NUMERACION"},
                                                          {"Número de Casa", "NUMCASA"},
                                                          {"Cal.Número", "NUMCAL"},
                                                          {"Bloque", "BLOQUE"},
                                                          {"Portal", "PORTAL"},
                                                          {"Escalera", "ESCALERA"},
                                                          {"Planta", "PLANTA"},
                                                          {"Puerta", "PUERTA"}};
    // Lays the eight numbering fields two to a row from row 3: i = 5 (Escalera) lands on row 3 + 5
    // / 2 = 5, column 5 % 2 = 1, so rows 3 to 6 are used.
    for (size_t i = 0; i < std::size(numero); ++i)
        f.fila(3 + int(i) / 2, int(i % 2), QString::fromUtf8(numero[i].first),
               edit(numero[i].second));
    f.fila(7, 0,
           QStringLiteral("Complemento (ej. Urbanización, Polígono Industrial, Centro Comercial, "
                          "etc)"),
           edit("COMPLEMENTO"), 2);
    f.fila(8, 0, QStringLiteral("Localidad (Sí es distinta de municipio)"), edit("LOCALIDAD"), 2);
    f.fila(9, 0, QStringLiteral("Municipio"), edit("MUNICIPIO"));
    f.fila(9, 1, QStringLiteral("Código Municipio"), edit("CODMUNICIPIO"));
    f.fila(10, 0, QStringLiteral("Código provincia"), f.provincia("CODPROVINCIA"));
    f.fila(10, 1, QStringLiteral("Código Postal"), edit("CODPOSTAL"));
    // 11 is one past row 10, the last row used.
    return f.terminada(11);
}
