/*
 * Holds what every model 390 design shares: the representative's fixed layouts, the output VAT
 * boxes whose quota follows from the base, the form's output VAT groups, and the writers of
 * first-page fields. Each writer takes the record being laid out and a row, and returns the row's
 * text. representante and representanteLegal do this by building a second LayoutWriter over
 * another source of values and writing one of the row's variants with it.
 */
#include "returns/periodic/TDMM390Rules.h"

#include "config/TDMMain.h"
#include "db/Statement.h"
#include "returns/LayoutWriter.h"
#include "returns/periodic/TDMM390.h"
#include "util/Error.h"

namespace vat390 {

namespace {

using enum layout::Kind;

// A representative's row, 109 characters: title 1–80, NIF 81–89, date of the power 90–97 as day,
// month, year, and notary 98–109.
const layout::Row kFilasRepresentanteLegal[] = {
    {1, 80, Text, "TITULO_RP"},
    {81, 9, Text, "NIF_RP"},
    {90, 8, DateDMY, "PODER_RP"},
    {98, 12, Text, "NOTARIA_RP"},
};
// The same 109 characters without a representative: blanks, then zeros where the date goes, then
// blanks.
const layout::Row kSinRepresentanteLegal[] = {{1, 89, Blanks}, {90, 8, Zeros}, {98, 12, Blanks}};

const QString kContribuyente = QStringLiteral("CONTRIBUYENTE");

// Each entry is a base box, its quota box and the rate. With a base of 1000 in box 1, box 2 gets
// 1000 × 4000 / 100000 = 40.
const Devengo kTodoDevengado[] = {
    {1, 2, cuota<4000>},      {7, 8, cuota<4000>},      {21, 22, cuota<4000>},
    {545, 546, cuota<4000>},  {643, 644, cuota<4000>},  {3, 4, cuota<10000>},
    {9, 10, cuota<10000>},    {23, 24, cuota<10000>},   {547, 548, cuota<10000>},
    {645, 646, cuota<10000>}, {5, 6, cuota<21000>},     {11, 12, cuota<21000>},
    {13, 14, cuota<21000>},   {25, 26, cuota<21000>},   {551, 552, cuota<21000>},
    {647, 648, cuota<21000>}, {35, 36, cuota<500>},     {599, 600, cuota<1400>},
    {601, 602, cuota<5200>},  {41, 42, cuota<1750>},
};

} // namespace

// Index 0 is none and 1 is a representative, the order representanteLegal picks by.
const layout::Table kRepresentanteLegal[2] = {
    {"sin representante legal", 109, kSinRepresentanteLegal},
    {"representante legal", 109, kFilasRepresentanteLegal},
};

const std::span<const Devengo> kDevengado = kTodoDevengado;

// Needs at least two inputs, since n - 2 is unsigned. For {100, 50, 30, 20, 10}: 180 - 20 - 10 =
// 150.
double volumen(std::span<const double> v) {
    const size_t n = v.size();
    return formula::sum(v.first(n - 2)) - v[n - 2] - v[n - 1];
}

const std::vector<const char*> kBaseCuota = {"Base imponible", "Cuota"};

const BoxGroup kRegimenOrdinario = {
    "Régimen ordinario",
    kBaseCuota,
    {{"4 %", {"01", "02"}}, {"10 %", {"03", "04"}}, {"21 %", {"05", "06"}}}};
const BoxGroup kCriterioCaja = {
    "Régimen especial del criterio de caja",
    kBaseCuota,
    {{"4 %", {"643", "644"}}, {"10 %", {"645", "646"}}, {"21 %", {"647", "648"}}}};
const BoxGroup kBienesUsados = {
    "Régimen especial de bienes usados, objetos de arte, antigüedades y objetos de colección",
    kBaseCuota,
    {{"4 %", {"07", "08"}}, {"10 %", {"09", "10"}}, {"21 %", {"11", "12"}}}};
const BoxGroup kAgenciasViajes = {
    "Régimen especial de agencias de viajes", kBaseCuota, {{"21 %", {"13", "14"}}}};
const BoxGroup kIntracomunitariasBienes = {
    "Adquisiciones intracomunitarias de bienes",
    kBaseCuota,
    {{"4 %", {"21", "22"}}, {"10 %", {"23", "24"}}, {"21 %", {"25", "26"}}}};
const BoxGroup kIntracomunitariasServicios = {
    "Adquisiciones intracomunitarias de servicios",
    kBaseCuota,
    {{"4 %", {"545", "546"}}, {"10 %", {"547", "548"}}, {"21 %", {"551", "552"}}}};

QString c(int numero) {
    return QStringLiteral("C%1").arg(numero);
}

// Keeps the text as given, so "01" gives "C01" where c(1) gives "C1".
QString c(const char* numero) {
    return QLatin1Char('C') + QLatin1String(numero);
}

QStringList casillas(std::initializer_list<int> numeros) {
    QStringList campos;
    for (int n : numeros)
        campos << c(n);
    return campos;
}

QString siNo(const LayoutWriter& record, const layout::Row& row) {
    return record.value(QString::fromUtf8(row.source)).asInteger() != 0 ? QStringLiteral("1")
                                                                        : QStringLiteral("2");
}

// " 12 " gives "1", the trimmed value's first character.
QString clave(const LayoutWriter& record, const layout::Row& row) {
    const QString clave = record.value(QString::fromUtf8(row.source)).asString().trimmed();
    return clave.isEmpty() ? QStringLiteral("0") : clave.left(1);
}

QString representante(const LayoutWriter& record, const layout::Row& row) {
    // 0 means the return names no representative, and the row's first variant is written.
    const int numero = record.value(QStringLiteral("REPRESENTANTE")).asInteger();
    if (numero == 0)
        return record.write(row.variants[0]);
    TDMM390& dm = record.module<TDMM390>();
    db::Statement q(dm.DMMain.Database, dm.TLocal);
    q.setSql(QStringLiteral("select nif, apellidos, nombre, siglas, domicilio, numero, \n"
                            "escalera, piso, puerta, cod_postal, municipio, provincia, telefono\n"
                            "from t_contribuyentes where contribuyente = :contribuyente "));
    q.setParam(kContribuyente, numero);
    q.execute();
    // An unknown number stops the whole writing with an error instead of leaving the fields blank.
    if (q.eof())
        throw tributra::Error(QStringLiteral(" No existe el representante "));
    // Names are read from q's current row, so writing must happen here while q is on it.
    // NOMBRE_COMPLETO is name, a space, then surnames; the outer trim drops the space when either
    // is empty.
    const LayoutWriter escritor(record.model(), [&](const QString& nombre) -> db::Value {
        if (nombre == u"NOMBRE_COMPLETO")
            return db::Value((q.field(QStringLiteral("NOMBRE")).asString().trimmed() + u' ' +
                              q.field(QStringLiteral("APELLIDOS")).asString().trimmed())
                                 .trimmed());
        return q.field(nombre);
    });
    return escritor.write(row.variants[1]);
}

QString representanteLegal(const LayoutWriter& record, const layout::Row& row) {
    // The row's last character: "REPRESENTANTE_LEGAL1" gives "1", so the fields read are
    // "TITULO_RP1" and the rest. Only one digit is taken.
    const QString fila = QString::fromUtf8(row.source).right(1);
    const LayoutWriter escritor(record.model(),
                                [&](const QString& nombre) { return record.value(nombre + fila); });
    // A blank title counts as no representative, whatever the other fields hold.
    const bool hay =
        !record.value(QStringLiteral("TITULO_RP") + fila).asString().trimmed().isEmpty();
    return escritor.write(row.variants[hay ? 1 : 0]);
}


} // namespace vat390
