#include "returns/informative/TFMM180.h"

#include "framework/CharacterFilter.h"
#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBGridOrder.h"
#include "returns/informative/TDMM180.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

namespace {

TDBEDITFIND* provincia(db::DataSet& ds, const char* campo, framework::Prompts& prompts) {
    return new TDBEDITFIND(ds, QLatin1String(campo), prompts,
                           {QStringLiteral("T_PROVINCIAS"),
                            {QStringLiteral("PROVINCIA"), QStringLiteral("TITULO")},
                            QStringLiteral("PROVINCIA"),
                            QStringLiteral("TITULO"),
                            {}});
}

} // namespace

TFMM180::TFMM180(FormManager& manager)
    : InformativeReturnForm(
          manager, manager.modules().CreaModuloDatos<TDMM180>(),
          QStringLiteral("Genera fichero para su presentación por Internet"),
          {QStringLiteral("Papel"), QStringLiteral("Soporte"), QStringLiteral("Telemática")}) {
    setObjectName(QStringLiteral("FMM180"));
    setWindowTitle(QStringLiteral("I.R.P.F. Resumen anual MODELO 180"));
    auto* paginas = new QTabWidget;
    QWidget* ficha = desplazable(perceptor());
    paginas->addTab(ficha, QStringLiteral("&Perceptores"));
    paginas->addTab(desplazable(inmueble()), QStringLiteral("&Inmueble"));
    DBGPerceptores =
        tabla(paginas, dm().QPerceptores, QStringLiteral("DBGPerceptores"),
              {{QStringLiteral("NIF"), QStringLiteral("N.I.F.")},
               {QStringLiteral("PERCEPTOR"), QStringLiteral("Nombre perceptor"), 300},
               {QStringLiteral("BASE"), QStringLiteral("Base retenciones"), 120},
               {QStringLiteral("RETENCION"), QStringLiteral("% retención")},
               {QStringLiteral("CUOTA"), QStringLiteral("Ret. e ingresos a cuenta"), 160}},
              {QStringLiteral("NIF"), QStringLiteral("PERCEPTOR")}, ficha);
    lista(QStringLiteral("Perceptores"), dm().QPerceptores, paginas, false);
    resize(1040, 690);
}

TDMM180& TFMM180::dm() const {
    return static_cast<TDMM180&>(module());
}

QWidget* TFMM180::perceptor() {
    db::DataSet& ds = dm().QPerceptores;
    auto* ficha = new QWidget;
    auto* grid = new QGridLayout(ficha);
    const auto edit = [&](const char* campo) {
        auto* e = new DBEdit(ds, QLatin1String(campo), prompts());
        e->setPuntoToComa(true);
        return e;
    };
    const auto mayusculas = [&](const char* campo) {
        DBEdit* e = edit(campo);
        e->setUpperCase(true);
        e->installEventFilter(new CharacterFilter(CharacterFilter::kAlphanumeric, e));
        return e;
    };
    const auto fila = [&](int r, int c, const QString& titulo, QWidget* w, int span = 1) {
        grid->addWidget(new QLabel(titulo), r, c);
        grid->addWidget(w, r, c + 1, 1, span);
    };
    fila(0, 0, QStringLiteral("N.I.F."), mayusculas("NIF"));
    fila(0, 2, QStringLiteral("Es el"),
         new TDBComboBoxVC(
             ds, QStringLiteral("REPRESENTANTE"), prompts(),
             {QStringLiteral("Nif perceptor"), QStringLiteral("Nif Representante Legal")},
             {QStringLiteral("0"), QStringLiteral("1")}));
    fila(1, 0, QStringLiteral("Apellidos y nombre o denominación del perceptor"),
         mayusculas("PERCEPTOR"), 3);
    fila(2, 0, QStringLiteral("Provincia"), provincia(ds, "PROVINCIA", prompts()));
    fila(2, 2, QStringLiteral("Modalidad"),
         new TDBComboBoxVC(ds, QStringLiteral("MODALIDAD"), prompts(),
                           {QStringLiteral("Rendimientos dinerarios"),
                            QStringLiteral("Rendimientos en especie")},
                           {QStringLiteral("1"), QStringLiteral("2")}));
    fila(3, 0, QStringLiteral("Base retenciones"), edit("BASE"));
    fila(3, 2, QStringLiteral("% retención"), edit("RETENCION"));
    fila(4, 0, QStringLiteral("Ret. e ingresos a cuenta"), edit("CUOTA"));
    fila(4, 2, QStringLiteral("Ejercicio devengo"), edit("EJERCICIO_DEV"));
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return ficha;
}

QWidget* TFMM180::inmueble() {
    db::DataSet& ds = dm().QPerceptores;
    auto* ficha = new QWidget;
    auto* grid = new QGridLayout(ficha);
    const auto edit = [&](const char* campo) {
        auto* e = new DBEdit(ds, QLatin1String(campo), prompts());
        e->setUpperCase(true);
        return e;
    };
    const auto fila = [&](int r, int c, const QString& titulo, QWidget* w, int span = 1) {
        grid->addWidget(new QLabel(titulo), r, c);
        grid->addWidget(w, r, c + 1, 1, span);
    };
    fila(0, 0, QStringLiteral("Situación"),
         new TDBComboBoxVC(
             ds, QStringLiteral("SITUACION"), prompts(),
             {QStringLiteral("Inmueble situado en España, excepto Pais Vasco y Navarra"),
              QStringLiteral("Inmueble situado en Pais Vasco ó Navarra"),
              QStringLiteral("Inmueble sin referencia catastral")},
             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
         3);
    fila(1, 0, QStringLiteral("Referencia catastral"), edit("CATASTRO"));
    auto* via = new TDBEDITFIND(ds, QStringLiteral("TIPOVIA"), prompts(),
                                {QStringLiteral("T_SIGLAS"),
                                 {QStringLiteral("SIGLAS"), QStringLiteral("TITULO")},
                                 QStringLiteral("SIGLAS"),
                                 {},
                                 {}});
    via->setUpperCase(true);
    fila(1, 2, QStringLiteral("Tipo de vía"), via);
    fila(2, 0, QStringLiteral("Nombre de la vía pública"), edit("NOMBREVIA"), 3);
    const std::pair<const char*, const char*> numero[] = {
        {"Tipo Numeración", "NUMERACION"}, {"Número de Casa", "NUMCASA"},
        {"Cal.Número", "NUMCAL"},          {"Bloque", "BLOQUE"},
        {"Portal", "PORTAL"},              {"Escalera", "ESCALERA"},
        {"Planta", "PLANTA"},              {"Puerta", "PUERTA"}};
    for (size_t i = 0; i < std::size(numero); ++i)
        fila(3 + int(i) / 2, int(i % 2) * 2, QString::fromUtf8(numero[i].first),
             edit(numero[i].second));
    fila(7, 0,
         QStringLiteral("Complemento (ej. Urbanización, Polígono Industrial, Centro Comercial, "
                        "etc)"),
         edit("COMPLEMENTO"), 3);
    fila(8, 0, QStringLiteral("Localidad (Sí es distinta de municipio)"), edit("LOCALIDAD"), 3);
    fila(9, 0, QStringLiteral("Municipio"), edit("MUNICIPIO"));
    fila(9, 2, QStringLiteral("Código Municipio"), edit("CODMUNICIPIO"));
    fila(10, 0, QStringLiteral("Código provincia"), provincia(ds, "CODPROVINCIA", prompts()));
    fila(10, 2, QStringLiteral("Código Postal"), edit("CODPOSTAL"));
    grid->setRowStretch(11, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return ficha;
}
