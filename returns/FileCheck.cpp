#include "returns/FileCheck.h"

#include "returns/FileReading.h"
#include "returns/TelematicFile.h"
#include "util/Cents.h"
#include "util/NumberFormat.h"
#include "util/TaxId.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <optional>

namespace {

using layout::Kind;

// The fields that hold a Spanish tax number.
const QStringList kNifs = {
    QStringLiteral("NIF"),           QStringLiteral("NIF_DECLARANTE"),
    QStringLiteral("NIF_TITULAR"),   QStringLiteral("NIF_REPRESENTANTE"),
    QStringLiteral("NIF_DECLARADO"), QStringLiteral("NIF_CONYUGE"),
    QStringLiteral("NIF_CONJUNTA"),  QStringLiteral("NIF_RP1"),
    QStringLiteral("NIF_RP2"),       QStringLiteral("NIF_RP3")};

// A date a rule writes: yyyymmdd, or all zeros or blanks for none.
bool fechaAdmitida(const QString& contenido) {
    if (contenido.count(u'0') == contenido.size() || contenido.trimmed().isEmpty())
        return true;
    return QDate::fromString(contenido, QStringLiteral("yyyyMMdd")).isValid();
}

// The member states' prefixes of a community VAT number.
const QStringList kIntracomunitarios = {
    QStringLiteral("AT"), QStringLiteral("BE"), QStringLiteral("BG"), QStringLiteral("CY"),
    QStringLiteral("CZ"), QStringLiteral("DE"), QStringLiteral("DK"), QStringLiteral("EE"),
    QStringLiteral("EL"), QStringLiteral("FI"), QStringLiteral("FR"), QStringLiteral("HR"),
    QStringLiteral("HU"), QStringLiteral("IE"), QStringLiteral("IT"), QStringLiteral("LT"),
    QStringLiteral("LU"), QStringLiteral("LV"), QStringLiteral("MT"), QStringLiteral("NL"),
    QStringLiteral("PL"), QStringLiteral("PT"), QStringLiteral("RO"), QStringLiteral("SE"),
    QStringLiteral("SI"), QStringLiteral("SK"), QStringLiteral("XI")};

// What the agency's programs accept in a text: capitals, digits, blanks and a few signs.
bool admitido(QChar c) {
    static const QString kSignos = QStringLiteral("ÑÇÁÉÍÓÚÀÈÌÒÙÄËÏÖÜ &'(),-./:;_´%ªº\"+*");
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || kSignos.contains(c);
}

// The AUX block holds the program's own version ("1.0b" for 202), not the taxpayer's data
// that the agency's characters apply to.
bool delPrograma(const layout::Row& row) {
    const auto rows = TelematicFile::kBloqueAux.rows;
    return std::any_of(rows.begin(), rows.end(), [&](const layout::Row& r) { return &r == &row; });
}

bool importe(Kind kind) {
    return kind == Kind::Amount || kind == Kind::Signed || kind == Kind::Unsigned ||
           kind == Kind::Percent;
}

QString euros(qint64 cents) {
    return util::formatAmount(double(cents) / 100);
}

// A field read, where it stands.
struct Valor {
    const LayoutField* field;
    QString part;
    int position;
};

class Checker {
public:
    FileCheck check(const FileReading& reading, std::span<const Contraste> contrastes) {
        check_.recognized = reading.recognized;
        if (reading.model)
            check_.model = reading.model->modelo;
        if (reading.recordFile) {
            check_.model = reading.recordFile->modelo;
            comprobaciones_ = reading.recordFile->comprobaciones;
        }
        if (!reading.recognized) {
            add({}, 0, {}, QStringLiteral("fichero no reconocido"));
            return check_;
        }
        for (const ReadPart& part : reading.parts) {
            if (part.kind == ReadPart::Kind::Section)
                section(part);
            // A record cut short is told once, at the field where it ends.
            else if (part.kind == ReadPart::Kind::Fault && !cortados_.contains(part.record))
                add(part.record ? QStringLiteral("registro %1").arg(part.record) : QString(), 0,
                    {}, part.text);
        }
        if (reading.recordFile)
            totals(*reading.recordFile, reading);
        if (reading.design)
            computed(*reading.design);
        contrasta(contrastes);
        return check_;
    }

private:
    // What the file's statement asks of the field beyond its name.
    std::optional<returns::FieldCheck::Rule> reglaDe(const QString& campo) const {
        for (const returns::FieldCheck& c : comprobaciones_)
            if (campo == QLatin1String(c.campo))
                return c.rule;
        return std::nullopt;
    }

    void section(const ReadPart& part) {
        registro_ = part.record;
        const QString name = part.record
                                 ? QStringLiteral("registro %1 (%2)")
                                       .arg(part.record)
                                       .arg(QString::fromUtf8(part.table->name))
                                 : QString::fromUtf8(part.table->name);
        for (const ReadRow& row : part.rows) {
            if (!row.block) {
                field(row.field, name, int(part.at));
                continue;
            }
            for (const LayoutField& f : row.inner)
                field(f, name, int(part.at) + row.field.row->position - 1);
        }
    }

    void field(const LayoutField& f, const QString& part, int offset) {
        const layout::Row& row = *f.row;
        const int position = offset + row.position;
        const QString source = QString::fromUtf8(row.source);
        const QString nombre = *row.box ? QStringLiteral("casilla ") + QString::fromUtf8(row.box)
                                        : source;
        if (!f.fault.isEmpty()) {
            add(part, position, nombre, f.fault);
            if (f.content.size() < row.length)
                cortados_.insert(registro_);
            return;
        }
        if ((row.kind == Kind::Text || row.kind == Kind::Nif) && !delPrograma(row))
            for (const QChar c : f.content)
                if (!admitido(c)) {
                    add(part, position, nombre,
                        QStringLiteral("carácter no admitido «%1»").arg(shownText(QString(c))));
                    break;
                }
        const QString contenido = f.content.trimmed();
        // A rule writes its field under a name of its own case ("iban"): every tax number,
        // account and date is checked whatever kind of row writes it.
        const QString clave = source.toUpper();
        const auto regla = reglaDe(source);
        if (kNifs.contains(clave) && regla != returns::FieldCheck::Rule::ForeignTaxNumber &&
            !contenido.isEmpty())
            if (const auto problema = taxid::problemaNif(contenido))
                add(part, position, nombre, *problema);
        if (regla == returns::FieldCheck::Rule::MemberState && !kIntracomunitarios.contains(contenido))
            add(part, position, nombre,
                QStringLiteral("«%1» no es un estado miembro de la Unión Europea").arg(contenido));
        if (clave == u"IBAN" && !contenido.isEmpty())
            if (const auto problema = taxid::problemaIban(contenido))
                add(part, position, nombre, *problema);
        if (row.kind == Kind::Rule && clave.startsWith(u"FECHA") && !fechaAdmitida(f.content))
            add(part, position, nombre, QStringLiteral("no es una fecha"));
        if (!source.isEmpty() && row.kind != Kind::Const && row.kind != Kind::Rule)
            values_[part].insert(source, {&f, part, position});
        // The first: a record file's declarant totals come before its records.
        if (importe(row.kind) && !source.isEmpty() && !amounts_.contains(source))
            amounts_.insert(source, {&f, part, position});
    }

    // Each of the declarant record's totals against the records it adds up.
    void totals(const returns::RecordFile& file, const FileReading& reading) {
        const ReadPart* declarante = nullptr;
        for (const ReadPart& part : reading.parts)
            if (part.kind == ReadPart::Kind::Section && part.record == 1)
                declarante = &part;
        if (!declarante)
            return;
        const QString name = QStringLiteral("registro 1 (%1)")
                                 .arg(QString::fromUtf8(declarante->table->name));
        for (const layout::Total& total : file.totales) {
            qint64 suma = 0;
            for (const ReadPart& part : reading.parts) {
                if (part.kind != ReadPart::Kind::Section || part.record <= 1)
                    continue;
                const qsizetype tipo = part.table - file.registros.data();
                if (total.type >= 0 && tipo != total.type)
                    continue;
                if (!*total.sum) {
                    ++suma;
                    continue;
                }
                const QString n = QStringLiteral("registro %1 (%2)")
                                      .arg(part.record)
                                      .arg(QString::fromUtf8(part.table->name));
                const auto it = values_[n].constFind(QLatin1String(total.sum));
                if (it != values_[n].cend())
                    suma += amountCents(it->field->content).value_or(0);
            }
            const auto it = values_[name].constFind(QLatin1String(total.field));
            if (it == values_[name].cend())
                continue;
            const bool cuenta = !*total.sum;
            const qint64 dice = cuenta ? it->field->content.toLongLong()
                                       : amountCents(it->field->content).value_or(0);
            if (dice != suma)
                add(name, it->position, QLatin1String(total.field),
                    cuenta ? QStringLiteral("dice %1 y hay %2 registros").arg(dice).arg(suma)
                           : QStringLiteral("dice %1 y los registros suman %2")
                                 .arg(euros(dice), euros(suma)));
        }
    }

    // Each computed box against its formula over the boxes the file holds.
    void computed(const Design& design) {
        for (const ComputedBox& box : design.calculadas) {
            const auto result = amounts_.constFind(box.result);
            if (result == amounts_.cend())
                continue;
            std::vector<double> entradas;
            for (const QString& input : box.inputs) {
                const auto it = amounts_.constFind(input);
                if (it == amounts_.cend())
                    break;
                entradas.push_back(double(amountCents(it->field->content).value_or(0)) / 100);
            }
            if (entradas.size() != size_t(box.inputs.size()))
                continue;
            const qint64 debe = util::cents(box.formula(entradas));
            const qint64 dice = amountCents(result->field->content).value_or(0);
            if (debe == dice)
                continue;
            const layout::Row& row = *result->field->row;
            add(result->part, result->position,
                QStringLiteral("casilla ") + QString::fromUtf8(row.box),
                QStringLiteral("dice %1 y sus casillas dan %2").arg(euros(dice), euros(debe)),
                // A quota declared as the invoices hold it may round apart from its base.
                box.typedOver || box.formula == formula::percentage);
        }
    }

    // Each amount against what the other returns declared.
    void contrasta(std::span<const Contraste> contrastes) {
        for (const Contraste& c : contrastes) {
            const auto it = amounts_.constFind(c.campo);
            if (it == amounts_.cend())
                continue;
            const qint64 dice = amountCents(it->field->content).value_or(0);
            if (dice == c.cents)
                continue;
            const layout::Row& row = *it->field->row;
            add(it->part, it->position,
                *row.box ? QStringLiteral("casilla ") + QString::fromUtf8(row.box) : c.campo,
                QStringLiteral("dice %1 y %2 suman %3").arg(euros(dice), c.origen, euros(c.cents)));
        }
    }

    void add(const QString& part, int position, const QString& field, const QString& text,
             bool warning = false) {
        check_.findings.push_back({part, position, field, text, warning});
    }

    FileCheck check_;
    std::span<const returns::FieldCheck> comprobaciones_;
    int registro_ = 0;          // the record being read
    QSet<int> cortados_;        // records that end before their last field
    QHash<QString, QHash<QString, Valor>> values_; // by part, by field
    QHash<QString, Valor> amounts_;                // the file's amounts by field
};

} // namespace

bool FileCheck::clean() const {
    return std::none_of(findings.begin(), findings.end(),
                        [](const Finding& f) { return !f.warning; });
}

int FileCheck::errores() const {
    return int(std::count_if(findings.begin(), findings.end(),
                             [](const Finding& f) { return !f.warning; }));
}

QString FileCheck::cuenta() const {
    const int errores = this->errores();
    const auto avisos = qsizetype(findings.size()) - errores;
    return QStringLiteral("%1 %2, %3 %4")
        .arg(errores)
        .arg(errores == 1 ? QStringLiteral("error") : QStringLiteral("errores"))
        .arg(avisos)
        .arg(avisos == 1 ? QStringLiteral("aviso") : QStringLiteral("avisos"));
}

QString FileCheck::report(const QString& name) const {
    QString texto =
        QStringLiteral("%1: %2%3\n")
            .arg(name, model.isEmpty() ? QString() : QStringLiteral("modelo %1, ").arg(model),
                 cuenta());
    for (const Finding& f : findings) {
        QStringList donde;
        if (!f.part.isEmpty())
            donde << f.part;
        if (f.position > 0)
            donde << QStringLiteral("posición %1").arg(f.position);
        if (!f.field.isEmpty())
            donde << f.field;
        texto += QStringLiteral("  %1%2: %3\n")
                     .arg(f.warning ? QStringLiteral("aviso, ") : QString(), donde.join(u", "),
                          f.text);
    }
    return texto;
}

FileCheck checkFile(const QByteArray& bytes, std::span<const Contraste> contrastes) {
    return Checker().check(readFile(bytes), contrastes);
}
