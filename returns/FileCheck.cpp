#include "returns/FileCheck.h"

#include "returns/FileReading.h"
#include "returns/TelematicFile.h"
#include "util/Cents.h"
#include "util/NumberFormat.h"
#include "util/TaxId.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <cstdlib>
#include <optional>

namespace {

using layout::Kind;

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

// The record designs want their texts without accents; Ñ and Ç are letters of their own.
bool acentuada(QChar c) {
    static const QString kAcentuadas = QStringLiteral("ÁÉÍÓÚÀÈÌÒÙÄËÏÖÜ");
    return kAcentuadas.contains(c);
}

// What a field of the design's type holds, as its row's kind writes it: An (texts, tax
// numbers) left-aligned; N (amounts, rates) digits with "N" first below zero, the one amount
// of 16 positions with a blank sign first; a sign, then digits; Num (figures without sign)
// digits only. Counts, dates, zeros and constants are read by their kind already.
std::optional<QString> faltaDeTipo(const layout::Row& row, const QString& contenido) {
    const QChar primera = contenido.isEmpty() ? QChar() : contenido.front();
    switch (row.kind) {
    case Kind::Text:
    case Kind::Nif:
        if (primera == u' ' && !contenido.trimmed().isEmpty())
            return QStringLiteral("no está alineado a la izquierda");
        break;
    case Kind::Amount:
    case Kind::Percent:
        if (row.length == 16 && primera != u' ' && primera != u'N')
            return QStringLiteral("la primera posición es el signo, blanco o «N»");
        if (row.length != 16 && primera == u' ')
            return QStringLiteral("un campo numérico con signo lleva cifras, o «N» y cifras");
        break;
    case Kind::Signed:
        if (primera != u' ' && primera != u'N')
            return QStringLiteral("la primera posición es el signo, blanco o «N»");
        break;
    case Kind::Unsigned:
        if (primera == u' ' || primera == u'N')
            return QStringLiteral("un campo numérico sin signo lleva solo cifras");
        break;
    default:
        break;
    }
    return std::nullopt;
}

// The values a design lists, "|" between them.
QStringList lista(const char* valores) {
    return QString::fromUtf8(valores).split(u'|');
}

// Whether the contents of the fields, joined, begin with one of the values.
bool empiezaPor(const QString& contenido, const char* valores) {
    const QStringList v = lista(valores);
    return std::any_of(v.begin(), v.end(), [&](const QString& x) { return contenido.startsWith(x); });
}

bool importe(Kind kind) {
    return kind == Kind::Amount || kind == Kind::Signed || kind == Kind::Unsigned ||
           kind == Kind::Percent;
}

// Something is declared: a text, a figure other than zero (an amount's "N" is its sign).
bool conContenido(const LayoutField& f) {
    const bool signo = importe(f.row->kind);
    return std::any_of(f.content.begin(), f.content.end(), [&](QChar c) {
        return c != u' ' && c != u'0' && !(signo && c == u'N');
    });
}

QString euros(qint64 cents) {
    return util::formatAmount(double(cents) / 100);
}

// A field by its box, else its source.
QString nombreDe(const layout::Row& row) {
    return *row.box ? QStringLiteral("casilla ") + QString::fromUtf8(row.box)
                    : QString::fromUtf8(row.source);
}

// A field read, where it stands.
struct Valor {
    const LayoutField* field;
    QString part;
    int position;
};

QString nombreDe(const Valor& v) {
    return nombreDe(*v.field->row);
}

class Checker {
public:
    FileCheck check(const FileReading& reading, std::span<const Contraste> contrastes) {
        check_.recognized = reading.recognized;
        if (reading.model)
            check_.model = reading.model->modelo;
        if (reading.model && reading.model->disenos.size() > 1)
            check_.design = reading.design->nombre;
        if (reading.caratulaDe)
            check_.model = reading.caratulaDe->modelo;
        if (reading.recordFile) {
            registros_ = true;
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
        ligaduras();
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
        const QString nombre = nombreDe(row);
        if (!f.fault.isEmpty()) {
            add(part, position, nombre, f.fault);
            if (f.content.size() < row.length)
                cortados_.insert(registro_);
            return;
        }
        if ((row.kind == Kind::Text || row.kind == Kind::Nif) && !delPrograma(row))
            for (const QChar c : f.content)
                if (!admitido(c) || (registros_ && acentuada(c))) {
                    add(part, position, nombre,
                        QStringLiteral("carácter no admitido «%1»").arg(shownText(QString(c))));
                    break;
                }
        if (const auto falta = faltaDeTipo(row, f.content))
            add(part, position, nombre, *falta);
        const QString contenido = f.content.trimmed();
        exigencias(f, part, position, nombre);
        // A rule writes its field under a name of its own case ("iban"): every account and
        // date is checked whatever kind of row writes it.
        const QString clave = source.toUpper();
        const auto regla = reglaDe(source);
        if (regla == returns::FieldCheck::Rule::MemberState && !kIntracomunitarios.contains(contenido))
            add(part, position, nombre,
                QStringLiteral("«%1» no es un estado miembro de la Unión Europea").arg(contenido));
        if (clave == u"IBAN" && !contenido.isEmpty())
            if (const auto problema = taxid::problemaIban(contenido))
                add(part, position, nombre, *problema);
        if (row.kind == Kind::Rule && clave.startsWith(u"FECHA") && !fechaAdmitida(f.content))
            add(part, position, nombre, QStringLiteral("no es una fecha"));
        if (!source.isEmpty() && row.kind != Kind::Const) {
            values_[part].insert(source, {&f, part, position});
            if (!registros_ && !enFichero_.contains(source))
                enFichero_.insert(source, {&f, part, position});
        }
        const layout::Checks& c = row.checks;
        if (*c.together || *c.excludes || *c.fields)
            ligados_.push_back({&f, part, position});
        // The first: a record file's declarant totals come before its records.
        if (importe(row.kind) && !source.isEmpty() && !amounts_.contains(source))
            amounts_.insert(source, {&f, part, position});
    }

    // What the design asks of the field on its own: filled, one of its values, a Spanish
    // tax number, not below zero.
    void exigencias(const LayoutField& f, const QString& part, int position,
                    const QString& nombre) {
        const layout::Checks& c = f.row->checks;
        const QString contenido = f.content.trimmed();
        if (c.required && contenido.isEmpty())
            add(part, position, nombre, QStringLiteral("campo obligatorio en blanco"));
        if (*c.listed && !lista(c.listed).contains(f.content))
            add(part, position, nombre,
                QStringLiteral("«%1» no es uno de los valores del diseño: %2")
                    .arg(shownText(f.content), lista(c.listed).join(QStringLiteral(", "))));
        if ((c.taxNumber || f.row->kind == Kind::Nif) && !contenido.isEmpty())
            if (const auto problema = taxid::problemaNif(contenido))
                add(part, position, nombre, *problema);
        if (c.notNegative && f.content.startsWith(u'N'))
            add(part, position, nombre,
                QStringLiteral("importe negativo: %1").arg(QString::fromUtf8(c.why)));
    }

    // A field of the record (or, in a page file, of the file) by its source.
    const Valor* otro(const QString& part, const QString& campo) const {
        if (const auto registro = values_.constFind(part); registro != values_.cend())
            if (const auto it = registro->constFind(campo); it != registro->cend())
                return &*it;
        if (registros_)
            return nullptr;
        const auto it = enFichero_.constFind(campo);
        return it == enFichero_.cend() ? nullptr : &*it;
    }


    // The agency's rules that tie a field to others of its record: given together, required
    // or only given when others hold some values.
    void ligaduras() {
        for (const Valor& v : ligados_) {
            const layout::Checks& c = v.field->row->checks;
            const bool lleva = conContenido(*v.field);
            if (*c.together)
                if (const Valor* pareja = otro(v.part, QString::fromUtf8(c.together));
                    pareja && lleva != conContenido(*pareja->field)) {
                    const Valor& vacio = lleva ? *pareja : v;
                    add(vacio.part, vacio.position, nombreDe(vacio),
                        QStringLiteral("sin contenido mientras %1 lo tiene: se declaran juntos")
                            .arg(nombreDe(lleva ? v : *pareja)));
                }
            if (*c.excludes && lleva)
                if (const Valor* otro_ = otro(v.part, QString::fromUtf8(c.excludes));
                    otro_ && conContenido(*otro_->field))
                    add(v.part, v.position, nombreDe(v),
                        QStringLiteral("no se admite junto a %1").arg(nombreDe(*otro_)));
            if (!*c.fields)
                continue;
            QString valores;
            QStringList nombres;
            for (const QString& campo : QString::fromUtf8(c.fields).split(u'+'))
                if (const Valor* o = otro(v.part, campo)) {
                    valores += o->field->content.trimmed();
                    nombres << nombreDe(*o);
                }
            const bool cumple = empiezaPor(valores, c.values);
            const QString porque = QStringLiteral("%1 (%2 «%3»)")
                                       .arg(QString::fromUtf8(c.why), nombres.join(u'+'), valores);
            if (c.onlyWhen && lleva && !cumple)
                add(v.part, v.position, nombreDe(v), QStringLiteral("no se admite: ") + porque);
            if (!c.onlyWhen && !lleva && cumple)
                add(v.part, v.position, nombreDe(v), QStringLiteral("falta: ") + porque);
        }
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
            const QString casilla = QStringLiteral("casilla ") + QString::fromUtf8(row.box);
            if (box.entry == ComputedBox::Quota) {
                cuota(box, entradas, dice, debe, *result, casilla);
                continue;
            }
            add(result->part, result->position, casilla,
                QStringLiteral("dice %1 y sus casillas dan %2").arg(euros(dice), euros(debe)),
                box.typedOver());
        }
    }

    // A quota the agency takes within 1 % of its base of base × rate, either way.
    void cuota(const ComputedBox& box, std::vector<double> entradas, qint64 dice, qint64 debe,
               const Valor& result, const QString& casilla) {
        const qint64 base = util::cents(entradas.front());
        if (100 * std::abs(dice - debe) <= std::abs(base))
            return;
        // The rate is what the formula makes of a base of 100, whether it reads it from a
        // box or states it.
        entradas.front() = 100;
        const double tipo = box.formula(entradas);
        add(result.part, result.position, casilla,
            QStringLiteral("dice %1 y su base de %2 al %3 % da %4: se aparta más del margen "
                           "de %5 (el 1 % de la base)")
                .arg(euros(dice), euros(base), util::formatGeneral(tipo), euros(debe),
                     euros(std::abs(base) / 100)));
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
    bool registros_ = false;    // a file of records, each its own
    QHash<QString, Valor> enFichero_; // a page file's fields by source, the first of each
    std::vector<Valor> ligados_;       // fields tied to others by the agency's rules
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

int FileCheck::avisos() const {
    return int(findings.size()) - errores();
}

QString FileCheck::cuenta() const {
    return cuentaHallazgos(errores(), avisos());
}

QString cuentaHallazgos(int errores, int avisos) {
    return QStringLiteral("%1 %2, %3 %4")
        .arg(errores)
        .arg(errores == 1 ? QStringLiteral("error") : QStringLiteral("errores"))
        .arg(avisos)
        .arg(avisos == 1 ? QStringLiteral("aviso") : QStringLiteral("avisos"));
}

QString FileCheck::report(const QString& name) const {
    QString texto =
        QStringLiteral("%1: %2%3\n")
            .arg(name,
                 model.isEmpty() ? QString()
                 : design.isEmpty()
                     ? QStringLiteral("modelo %1, ").arg(model)
                     : QStringLiteral("modelo %1, diseño %2, ").arg(model, design),
                 cuenta());
    for (const QString& linea : lineas())
        texto += QStringLiteral("  ") + linea + u'\n';
    return texto;
}

QStringList FileCheck::lineas() const {
    QStringList lineas;
    for (const Finding& f : findings) {
        QStringList donde;
        if (!f.part.isEmpty())
            donde << f.part;
        if (f.position > 0)
            donde << QStringLiteral("posición %1").arg(f.position);
        if (!f.field.isEmpty())
            donde << f.field;
        lineas << QStringLiteral("%1%2: %3")
                      .arg(f.warning ? QStringLiteral("aviso, ") : QString(), donde.join(u", "),
                           f.text);
    }
    return lineas;
}

QString FileCheck::informe(const QString& name) const {
    return findings.empty() ? QString() : report(name);
}

FileCheck checkFile(const QByteArray& bytes, std::span<const Contraste> contrastes) {
    return Checker().check(readFile(bytes), contrastes);
}
