#include "returns/periodic/TFMM390.h"

#include "framework/CharacterFilter.h"
#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/periodic/BoxGrid.h"
#include "returns/periodic/TDMM390.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const std::vector<const char*> kBaseCuota = {"Base imponible", "Cuota"};

const BoxGroup kDevengado[] = {
    {"Régimen ordinario",
     kBaseCuota,
     {{"4 %", {"01", "02"}}, {"10 %", {"03", "04"}}, {"21 %", {"05", "06"}}}},
    {"Régimen especial del criterio de caja",
     kBaseCuota,
     {{"4 %", {"643", "644"}}, {"10 %", {"645", "646"}}, {"21 %", {"647", "648"}}}},
    {"Régimen especial de bienes usados, objetos de arte, antigüedades y objetos de colección",
     kBaseCuota,
     {{"4 %", {"07", "08"}}, {"10 %", {"09", "10"}}, {"21 %", {"11", "12"}}}},
    {"Régimen especial de agencias de viajes", kBaseCuota, {{"21 %", {"13", "14"}}}},
};

const BoxGroup kDevengadoCont[] = {
    {"Adquisiciones intracomunitarias de bienes",
     kBaseCuota,
     {{"4 %", {"21", "22"}}, {"10 %", {"23", "24"}}, {"21 %", {"25", "26"}}}},
    {"Adquisiciones intracomunitarias de servicios",
     kBaseCuota,
     {{"4 %", {"545", "546"}}, {"10 %", {"547", "548"}}, {"21 %", {"551", "552"}}}},
    {"Otros",
     kBaseCuota,
     {{"IVA devengado en otros supuestos de inversión del sujeto pasivo", {"27", "28"}},
      {"Modificación de bases y cuotas", {"29", "30"}},
      {"Otras modificaciones de bases y cuotas", {"31", "32"}},
      {"Total bases y cuota I.V.A.", {"33", "34"}}}},
    {"Recargo de equivalencia",
     kBaseCuota,
     {{"0,5 %", {"35", "36"}},
      {"1,4 %", {"599", "600"}},
      {"5,2 %", {"601", "602"}},
      {"1,75 %", {"41", "42"}},
      {"Modificación de bases y cuotas del recargo de equivalencia", {"43", "44"}},
      {"Otras modificaciones del recargo de equivalencia", {"45", "46"}},
      {"Total cuotas I.V.A y recargo de quivalencia (34+36+600+602+42+44+46)", {"", "47"}}}},
};

// A group of deductible VAT: its base and quota at each rate, and its totals.
BoxGroup deducible(const char* titulo, std::array<const char*, 16> c) {
    return {titulo,
            {"Base imponible", "Cuota deducible"},
            {{"4 %", {c[0], c[1]}},
             {"7 %", {c[2], c[3]}},
             {"8 %", {c[4], c[5]}},
             {"10 %", {c[6], c[7]}},
             {"16 %", {c[8], c[9]}},
             {"18 %", {c[10], c[11]}},
             {"21 %", {c[12], c[13]}},
             {"Total", {c[14], c[15]}}}};
}

const BoxGroup kDeducible1[] = {
    deducible("Operaciones interiores, bienes y servicios corrientes",
              {"190", "191", "192", "193", "555", "556", "603", "604", "194", "195", "557",
               "558", "605", "606", "48", "49"}),
    deducible("Operaciones interiores, bienes de inversión",
              {"196", "197", "198", "199", "563", "564", "611", "612", "200", "201", "565",
               "566", "613", "614", "50", "51"}),
    deducible("Importaciones, bienes corrientes",
              {"202", "203", "204", "205", "571", "572", "619", "620", "206", "207", "573",
               "574", "621", "622", "52", "53"}),
};

const BoxGroup kDeducible2[] = {
    deducible("Importaciones, bienes de inversión",
              {"208", "209", "210", "211", "575", "576", "623", "624", "212", "213", "577",
               "578", "625", "626", "54", "55"}),
    deducible("Adquisiciones intracomunitarias, bienes corrientes",
              {"214", "215", "216", "217", "579", "580", "627", "628", "218", "219", "581",
               "582", "629", "630", "56", "57"}),
    deducible("Adquisiciones intracomunitarias, bienes de inversión",
              {"220", "221", "222", "223", "583", "584", "631", "632", "224", "225", "585",
               "586", "633", "634", "58", "59"}),
};

const BoxGroup kDeducible3[] = {
    deducible("Adquisiciones intracomunitarias de servicios",
              {"587", "588", "589", "590", "591", "592", "635", "636", "593", "594", "595",
               "596", "637", "638", "597", "598"}),
    {"Otras deducciones",
     kBaseCuota,
     {{"Rectificación de deducciones", {"60", "61"}},
      {"Otras rectificaciones de deducciones", {"", "639"}},
      {"Compensaciones Régimen Especial A.G. y P.", {"", "62"}},
      {"Regularización bienes de inversión", {"", "63"}},
      {"Suma de deducciones (49+51+53+55+57+598+61+62+63)", {"", "64"}},
      {"Resultado régimen general (47 - 64)", {"", "65"}}}},
};

const BoxGroup kLiquidacion[] = {
    {"Liquidación (7)",
     {},
     {{"Suma de resultados", {"84"}},
      {"Compensación de cuotas del ejercicio anterior ", {"85"}},
      {"Resultado de la liquidación (84-85)", {"86"}}}},
    {"Resultado de las liquidaciones (9)",
     {},
     {{"Total resultados a ingresar en las autoliquidaciones de IVA del ejercicio", {"95"}},
      {"Total devoluciones mensuales de IVA", {"96"}},
      {"Resultado a compensar en la última autoliquidación", {"97"}},
      {"Resultado a devolver en la última autoliquidación", {"98"}}}},
};

const BoxGroup kVolumen[] = {
    {"Volumen de operaciones (10)",
     {},
     {{"Operaciones en régimen general", {"99"}},
      {"Operaciones en régimen especial del criterio de caja", {"653"}},
      {"Entregas intracomunitarias exentas", {"103"}},
      {"Exportaciones y otras operaciones exentas con derecho a deducción", {"104"}},
      {"Operaciones exentas sin derecho a deducción", {"105"}},
      {"Operaciones no sujetas por reglas de localización o con inversión del sujeto pasivo",
       {"110"}},
      {"Operaciones sujetas con inversión del sujeto pasivo", {"112"}},
      {"Operaciones en régimen especial de bienes usados", {"227"}},
      {"Operaciones en régimen especial de agencias de viajes", {"228"}},
      {"Entregas de bienes de inversión", {"106"}},
      {"Operaciones financieras", {"107"}},
      {"Total volumen operaciones (Art. 121 Ley IVA) 99+653+103+104+105"
       "+110+112+227+228-106-107",
       {"108"}}}},
};

const BoxGroup kOperaciones[] = {
    {"Operaciones específicas (11)",
     {},
     {{"Adquisiciones interiores exentas", {"230"}},
      {"Adquisiciones intracomunitarias exentas", {"109"}},
      {"Importaciones exentas", {"231"}},
      {"Bases imponibles del IVA soportado no deducible", {"232"}},
      {"Operaciones con inversión del sujeto pasivo de entregas interiores", {"113"}},
      {"Servicios localizados en el territorio por inversión del sujeto pasivo", {"523"}}}},
    {"Régimen especial del criterio de caja (11)",
     kBaseCuota,
     {{"Entregas de bienes y prestaciones de servicios", {"654", "655"}},
      {"Adquisiciones de bienes y servicios", {"656", "657"}}}},
};

} // namespace

// The statistics and the representatives are no boxes of the return.
const Ficha TFMM390::kFicha = {
    "IVA - resumen anual MODELO 390",
    {{"I.V.A. devengado (5)", todos(kDevengado)},
     {"I.V.A. devengado (cont.)", todos(kDevengadoCont)},
     {"I.V.A deducible (5)", todos(kDeducible1)},
     {"I.V.A deducible cont.", todos(kDeducible2)},
     {"I.V.A deducible cont.", todos(kDeducible3)},
     {"&Liquidacion (7) y (9)", todos(kLiquidacion)},
     {"Op. (10) ", todos(kVolumen)},
     {"Op. (11)", todos(kOperaciones)}},
    {},
    {},
};

namespace {

struct Actividad {
    const char* titulo;
    const char* sufijo;
};
const Actividad kActividades[] = {{"Principal", "AP"},   {"Otras", "IAE1"}, {"", "IAE2"},
                                  {"", "IAE3"},          {"", "IAE4"},      {"", "IAE5"}};

} // namespace

TFMM390::TFMM390(FormManager& manager)
    : PeriodicReturnForm(manager, manager.modules().CreaModuloDatos<TDMM390>()) {
    setObjectName(QStringLiteral("FMM390"));
    setWindowTitle(QString::fromUtf8(kFicha.titulo));
    cabecera()->addStretch();
    marcas();
    paginaEstadisticos();
    paginaRepresentantes();
    // The columns each page's groups stand in.
    const int columnas[] = {2, 2, 3, 3, 2, 2, 1, 2};
    for (size_t i = 0; i < kFicha.paginas.size(); ++i)
        paginaCasillas(kFicha.paginas[i], columnas[i]);
    resize(1340, 696);
}

// Under the head: the earlier return's number and the taxpayer's marks.
void TFMM390::marcas() {
    db::DataSet& ds = dm().QMaestro;
    const auto marca = [&](const char* texto, const char* campo) {
        return new DBCheckBox(QString::fromUtf8(texto), ds, QLatin1String(campo), prompts());
    };
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Nº identificativo declaración anterior")), 0, 0);
    auto* justificante = new DBEdit(ds, QStringLiteral("JUSTIFICANTE"), prompts());
    justificante->setMinimumWidth(140);
    grid->addWidget(justificante, 0, 1);
    grid->addWidget(marca("Reg. Exportadores ", "EXPORTADORES"), 0, 2);
    grid->addWidget(marca("Declaración sustitutiva", "SUSTITUTIVA"), 0, 3);
    grid->addWidget(marca("Ha optado por el régimen especial del criterio de caja", "RECC"), 1, 0,
                    1, 2);
    grid->addWidget(marca("Ha sido destinatario de operaciones a las que se aplique el régimen "
                          "especial del criterio de caja",
                          "DESTINO_RECC"),
                    1, 2, 1, 3);
    grid->setColumnStretch(4, 1);
    ficha()->addLayout(grid);
}

// The activities with their headings (F2 searches the headings), model 347, the joint
// declaration and the capture.
void TFMM390::paginaEstadisticos() {
    db::DataSet& ds = dm().QMaestro;
    auto* layout = new QVBoxLayout(pagina(QStringLiteral("D.Estadísticos (3)")));
    auto* actividades = new QGroupBox(QStringLiteral("Actividades"));
    auto* grid = new QGridLayout(actividades);
    grid->addWidget(new QLabel(QStringLiteral("Clave")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Epígrafe I.A.E.")), 0, 3);
    int r = 1;
    for (const Actividad& a : kActividades) {
        const QString sufijo = QLatin1String(a.sufijo);
        auto* titulo = new DBEdit(ds, QStringLiteral("TITULO_") + sufijo, prompts());
        titulo->installEventFilter(new CharacterFilter(CharacterFilter::kAlphanumeric, titulo));
        titulo->setMinimumWidth(300);
        auto* clave = new DBEdit(ds, QStringLiteral("CLAVE_") + sufijo, prompts());
        clave->setMaximumWidth(30);
        auto* epigrafe = new TDBEDITFIND(ds, QStringLiteral("EPIGRAFE_") + sufijo, prompts(),
                                         {QStringLiteral("T_EPIGRAFES"),
                                          {QStringLiteral("EPIGRAFE"), QStringLiteral("TITULO")},
                                          QStringLiteral("EPIGRAFE"),
                                          QString(),
                                          {}});
        epigrafe->setMaximumWidth(70);
        grid->addWidget(new QLabel(QString::fromUtf8(a.titulo)), r, 0);
        grid->addWidget(titulo, r, 1);
        grid->addWidget(clave, r, 2);
        grid->addWidget(epigrafe, r, 3);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    layout->addWidget(actividades);
    auto* mod347 = new DBCheckBox(
        QStringLiteral("Si ha efectuado operaciones por las que tenga que presentar la declaración "
                       "anual de operaciones con terceras personas, marque una x"),
        ds, QStringLiteral("MOD347"), prompts());
    layout->addWidget(mod347);
    auto* conjunta = new QGroupBox(QStringLiteral("Declaración conjunta"));
    auto* fila = new QHBoxLayout(conjunta);
    fila->addWidget(new QLabel(QStringLiteral("N.I.F.")));
    auto* nif = new DBEdit(ds, QStringLiteral("NIF_CONJUNTA"), prompts());
    nif->setMaximumWidth(110);
    fila->addWidget(nif);
    fila->addWidget(new QLabel(QStringLiteral("Razón social")));
    fila->addWidget(new DBEdit(ds, QStringLiteral("RAZON_CONJUNTA"), prompts()), 1);
    layout->addWidget(conjunta);
    filaCaptura(layout);
    layout->addStretch();
}

// The representative of a person from the register, and an entity's legal representatives.
void TFMM390::paginaRepresentantes() {
    db::DataSet& ds = dm().QMaestro;
    auto* layout = new QVBoxLayout(pagina(QStringLiteral("Representantes y firma (4)")));
    auto* personas = new QGroupBox(QStringLiteral("Personas Físicas y Comunidades de Bienes"));
    auto* fila = new QHBoxLayout(personas);
    auto* representante =
        new TDBEDITFIND(ds, QStringLiteral("REPRESENTANTE"), prompts(),
                        {QStringLiteral("T_CONTRIBUYENTES"),
                         {QStringLiteral("CONTRIBUYENTE"), QStringLiteral("TITULO")},
                         QStringLiteral("CONTRIBUYENTE"),
                         QStringLiteral("TITULO"),
                         {}});
    representante->setMaximumWidth(80);
    auto* nombre = new QLineEdit;
    nombre->setReadOnly(true);
    nombre->setFocusPolicy(Qt::NoFocus);
    representante->setLookUpEdit(nombre);
    fila->addWidget(new QLabel(QStringLiteral("Representante")));
    fila->addWidget(representante);
    fila->addWidget(nombre, 1);
    fila->addWidget(new QLabel(QStringLiteral("Fecha")));
    auto* fecha = new DBEdit(ds, QStringLiteral("FECHA"), prompts());
    fecha->setMaximumWidth(100);
    fila->addWidget(fecha);
    layout->addWidget(personas);
    auto* entidades = new QGroupBox(QStringLiteral("Representantes legales"));
    auto* grid = new QGridLayout(entidades);
    const char* const titulos[] = {"Nombre", "N.I.F.", "Fecha Poder", "Notaria"};
    const char* const campos[] = {"TITULO_RP", "NIF_RP", "PODER_RP", "NOTARIA_RP"};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(titulos[c])), 0, c);
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 4; ++c)
            grid->addWidget(new DBEdit(ds, QLatin1String(campos[c]) + QString::number(r),
                                       prompts()),
                            r, c);
    grid->setColumnStretch(0, 1);
    layout->addWidget(entidades);
    layout->addStretch();
}

void TFMM390::paginaCasillas(const Ficha::Pagina& pagina, int columnas) {
    const auto& grupos = pagina.grupos;
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* contenido = new QWidget;
    auto* grid = new QGridLayout(contenido);
    for (size_t i = 0; i < grupos.size(); ++i)
        grid->addWidget(new BoxGrid(*grupos[i], dm(), prompts()), int(i) / columnas,
                        int(i) % columnas, Qt::AlignTop);
    for (int c = 0; c < columnas; ++c)
        grid->setColumnStretch(c, 1);
    grid->setRowStretch(int(grupos.size() + columnas - 1) / columnas, 1);
    area->setWidget(contenido);
    (new QVBoxLayout(this->pagina(QString::fromUtf8(pagina.titulo))))->addWidget(area);
}
