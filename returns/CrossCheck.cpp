#include "returns/CrossCheck.h"

#include "config/TDMMain.h"
#include "db/Statement.h"
#include "returns/ReturnModels.h"
#include "util/Cents.h"


namespace {

// A field of the year's file and the boxes of the quarterly returns that add up to it.
struct Par {
    const char* anual;      // "390"
    const char* campo;      // the year's field, "C5"
    const char* trimestral; // "303"
    const char* casillas;   // the quarters' columns, "C301" or "C3I02+C3II02"
};

constexpr Par kPares[] = {
    // Bases and quotas at each rate, intra-community acquisitions, deductions and result.
    {"390", "C5", "303", "C301"},    {"390", "C6", "303", "C303"},
    {"390", "C3", "303", "C304"},    {"390", "C4", "303", "C306"},
    {"390", "C1", "303", "C307"},    {"390", "C2", "303", "C309"},
    {"390", "C27", "303", "C312"},   {"390", "C28", "303", "C313"},
    {"390", "C601", "303", "C316"},  {"390", "C602", "303", "C318"},
    {"390", "C599", "303", "C319"},  {"390", "C600", "303", "C321"},
    {"390", "C35", "303", "C322"},   {"390", "C36", "303", "C324"},
    {"390", "C47", "303", "C327"},   {"390", "C49", "303", "C329"},
    {"390", "C64", "303", "C345"},   {"390", "C65", "303", "C346"},
    // Paid in money and withheld from it, every kind of income the 111 declares.
    {"190", "IMPORTE_PERCEPCIONES", "111", "C3I02+C3II02+C3III02+C3IV02+C3V02"},
    {"190", "IMPORTE_RETENCIONES", "111", "C3I03+C3II03+C3III03+C3IV03+C3V03"},
    // Rents and what was withheld from them.
    {"180", "IMPORTE_PERCEPCIONES", "115", "C302"},
    {"180", "IMPORTE_RETENCIONES", "115", "C303"},
};

QStringList columnas(const Par& par) {
    return QString::fromLatin1(par.casillas).split(u'+');
}

// "casilla 01", "casillas 02, 08, ...": the boxes of the quarterly return its columns fill.
QString casillas(const ReturnModel& model, const QStringList& columnas) {
    QStringList numeros;
    for (const QString& columna : columnas)
        for (const layout::Table& pagina : model.paginas)
            for (const layout::Row& row : pagina.rows)
                if (columna == QLatin1String(row.source) && *row.box)
                    numeros << QString::fromLatin1(row.box);
    return (numeros.size() == 1 ? QStringLiteral("casilla ") : QStringLiteral("casillas ")) +
           numeros.join(QStringLiteral(", "));
}

} // namespace

std::vector<Contraste> contrastesDe(TDMMain& main, const QString& modelo, int contribuyente) {
    std::vector<Contraste> contrastes;
    for (const Par& par : kPares) {
        if (modelo != QLatin1String(par.anual))
            continue;
        const ReturnModel& trimestral = *returns::findModel(QLatin1String(par.trimestral));
        QStringList sumas;
        for (const QString& columna : columnas(par))
            sumas << QStringLiteral("coalesce(%1, 0)").arg(columna);
        db::Statement q(main.Database, main.TLocal);
        q.setSql(QStringLiteral("select PERIODO, %1 from %2 where CONTRIBUYENTE = :c "
                                "order by PERIODO")
                     .arg(sumas.join(u'+'), trimestral.tabla));
        q.setParam(QStringLiteral("C"), contribuyente);
        QStringList periodos;
        double total = 0;
        for (q.execute(); !q.eof(); q.next()) {
            periodos << q.field(0).asString();
            total += q.field(1).asFloat();
        }
        q.close();
        if (periodos.isEmpty())
            return {};
        contrastes.push_back({QLatin1String(par.campo), util::cents(total),
                              QStringLiteral("los modelos %1 guardados (%2; %3)")
                                  .arg(trimestral.modelo, periodos.join(QStringLiteral(", ")),
                                       casillas(trimestral, columnas(par)))});
    }
    return contrastes;
}
