/*
 * Turns a file's bytes, decoded from Windows-1252, into a FileReading: an ordered list of parts
 * that are plain lines, sections read through layout tables, or faults. readFile strips one final
 * CR LF and hands the text to a Reader. The Reader tries, in order, a telematic file opening with
 * "<T", a print file, a cover and a record file, and otherwise adds a single "not recognized"
 * line. Several choices are made by reading every candidate and keeping the one with the fewest
 * faults, the first on a tie: telematic designs, record types and block variants. Back in
 * readFile, faults are added for a missing final line end and for line breaks outside a record
 * file.
 */
#include "returns/FileReading.h"

#include "returns/TelematicFile.h"
#include "util/Win1252.h"

#include <QRegularExpression>

#include <optional>

// Control characters such as CR, LF or NUL become a middle dot, so a snippet quoted in a message
// stays on one visible line.
QString shownText(QString text) {
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = u'·';
    return text;
}

namespace {

// Counts the fields whose reading left a fault; this count is the fit score used to pick designs,
// record types and variants.
qsizetype faults(const std::vector<LayoutField>& fields) {
    return std::count_if(fields.begin(), fields.end(),
                         [](const LayoutField& f) { return !f.fault.isEmpty(); });
}

// Each Reader builds one FileReading and moves it out when it returns, so read is meant to be
// called once per Reader.
class Reader {
public:
    explicit Reader(const QString& text) : text_(text) {}

    FileReading read() {
        // The three characters after "<T" name the model: for "<T303…", the lookup is for "303".
        if (const ReturnModel* model =
                text_.startsWith(u"<T") ? returns::findModel(text_.mid(2, 3)) : nullptr)
            return designFitted(*model);
        // The order matters: a 180 cover opens as its records do, so covers must be tried before
        // record files, or its short line would be read as a record.
        if (const ReturnModel* model = printModel()) {
            reading_.model = model;
            reading_.design = &model->disenos.front();
            reading_.recognized = true;
            line(QStringLiteral("Modelo %1, fichero de impresión").arg(model->modelo));
            const layout::Table& registro = reading_.design->paginas.front();
            section(registro, 0);
            // The whole text, after readFile has dropped the final CR LF, must be exactly one
            // record long.
            if (text_.size() != registro.length)
                fault(QStringLiteral("el registro tiene %1 caracteres y debería tener %2")
                          .arg(text_.size())
                          .arg(registro.length));
            return std::move(reading_);
        }
        if (const returns::RecordFile* file = coverOf()) {
            reading_.recognized = true;
            reading_.caratulaDe = file;
            line(QStringLiteral("Modelo %1, carátula").arg(file->modelo));
            section(*file->caratula, 0);
            if (text_.size() != file->caratula->length)
                fault(QStringLiteral("la carátula tiene %1 caracteres y debería tener %2")
                          .arg(text_.size())
                          .arg(file->caratula->length));
            return std::move(reading_);
        }
        if (const returns::RecordFile* file = recordFile()) {
            reading_.recognized = true;
            reading_.records = true;
            reading_.recordFile = file;
            records(*file);
            return std::move(reading_);
        }
        line(QStringLiteral("Fichero no reconocido: «%1»").arg(shownText(text_.left(40))));
        return std::move(reading_);
    }

private:
    // A telematic file read through each of its model's designs, the one its tag's year and
    // period take first: the one it fits best, the first of those that fit equally (a file
    // written in a design asked for by name fits that one).
    FileReading designFitted(const ReturnModel& model) {
        // Characters 7 to 10 of the tag are the year, and the period runs from character 11 up to
        // the last five characters of the tag, '>' included; `end > 10` keeps the year inside the
        // tag.
        const qsizetype end = text_.indexOf(u'>');
        bool year = false;
        const int ejercicio = end > 10 ? text_.mid(6, 4).toInt(&year) : 0;
        const Design* own = year ? model.disenoDe(ejercicio, text_.mid(10, end + 1 - 15)) : nullptr;
        // The design named by the tag goes first, so it wins any tie against the others.
        std::vector<const Design*> candidates;
        if (own)
            candidates.push_back(own);
        for (const Design& design : model.disenos)
            if (&design != own)
                candidates.push_back(&design);
        std::optional<FileReading> best;
        qsizetype fewest = 0;
        for (const Design* design : candidates) {
            // A fresh Reader for each candidate keeps each design's parts apart.
            Reader reader(text_);
            reader.reading_ = {.recognized = true, .model = &model, .design = design};
            reader.telematic();
            const qsizetype n = std::count_if(
                reader.reading_.parts.begin(), reader.reading_.parts.end(),
                [](const ReadPart& p) { return p.kind == ReadPart::Kind::Fault; });
            // Only a strictly smaller fault count replaces the best reading, so the earliest
            // candidate wins a tie; this relies on the model having at least one design.
            if (!best || n < fewest) {
                best = std::move(reader.reading_);
                fewest = n;
            }
        }
        return std::move(*best);
    }

    // A print file is one record that opens with its model's constant ("31001 ").
    const ReturnModel* printModel() const {
        for (const ReturnModel* model : returns::models()) {
            if (model->presentacion != ReturnModel::Presentacion::Impresion)
                continue;
            // This is the first row of the first page of the model's first design.
            const layout::Row& first = model->disenos.front().paginas.front().rows.front();
            if (first.kind == layout::Kind::Const &&
                text_.startsWith(QString::fromUtf8(first.source)))
                return model;
        }
        return nullptr;
    }

    // A cover opens as its return's cover does ("13492008"), the 180's as its records do: its
    // one line is shorter than a record.
    const returns::RecordFile* coverOf() const {
        // The first line is the whole text when there is no CR LF; it counts as a cover only when
        // it is shorter than the file's first record type.
        const qsizetype linea = text_.indexOf(QStringLiteral("\r\n"));
        for (const returns::RecordFile* file : returns::recordFiles())
            if (file->caratula && text_.startsWith(QLatin1String(file->cabeceraCaratula)) &&
                (linea < 0 ? text_.size() : linea) < file->registros.front().length)
                return file;
        return nullptr;
    }

    // A record file opens with its declarant record's constant ("1347").
    const returns::RecordFile* recordFile() const {
        for (const returns::RecordFile* file : returns::recordFiles()) {
            const layout::Row& first = file->registros.front().rows.front();
            if (text_.startsWith(QString::fromUtf8(first.source)))
                return file;
        }
        return nullptr;
    }

    // One record a line, each read through the record type whose constants it holds.
    void records(const returns::RecordFile& file) {
        line(QStringLiteral("Modelo %1, fichero de registros").arg(file.modelo));
        qsizetype at = 0;
        int number = 0;
        // Splitting is on CR LF only, so a lone CR or LF stays inside a record and is caught
        // below.
        for (const QString& record : text_.split(QStringLiteral("\r\n"))) {
            ++number;
            if (const layout::Table* table = recordAt(file, record)) {
                // A record is read within its own line: a short one never reads the next.
                section(*table, at, number, record);
                // A length mismatch is reported even for a record that matched a type, and it
                // carries the record's number.
                if (record.size() != table->length)
                    fault(QStringLiteral("el registro %1 tiene %2 caracteres y debería tener %3")
                              .arg(number)
                              .arg(record.size())
                              .arg(table->length),
                          number);
            } else {
                fault(QStringLiteral("registro %1 no reconocido: «%2»")
                          .arg(number)
                          .arg(shownText(record.left(40))),
                      number);
            }
            // Reported separately from any length fault, with its position inside the record
            // counted from 1.
            if (const qsizetype brk =
                    record.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
                brk >= 0)
                fault(QStringLiteral("salto de línea dentro del registro %1, posición %2")
                          .arg(number)
                          .arg(brk + 1),
                      number);
            // Adding 2 for the CR LF keeps `at` at the next record's offset in the whole text.
            at += record.size() + 2;
        }
    }

    // The record type whose constants stand in the line; of several (an operation and a
    // correction share theirs), the one the line fits best.
    static const layout::Table* recordAt(const returns::RecordFile& file, QStringView record) {
        const layout::Table* best = nullptr;
        qsizetype fewest = 0;
        for (const layout::Table& table : file.registros) {
            // Each constant row must match the line at its position, counted from 1; a line too
            // short to reach a constant fails the match.
            const bool constants =
                std::all_of(table.rows.begin(), table.rows.end(), [&](const layout::Row& r) {
                    return r.kind != layout::Kind::Const ||
                           record.mid(r.position - 1, r.length) == QString::fromUtf8(r.source);
                });
            if (!constants)
                continue;
            // Among the types whose constants match, a full read decides; when several tie, the
            // first in the file's list is kept.
            const qsizetype n = faults(readLayout(table, record));
            if (!best || n < fewest) {
                best = &table;
                fewest = n;
            }
        }
        return best;
    }

    // Opening tag, AUX block, the pages the model has, closing tag.
    void telematic() {
        const qsizetype end = text_.indexOf(u'>');
        // Without '>' there is no tag to read, so no sections follow.
        if (end < 0) {
            fault(QStringLiteral("la etiqueta de apertura no se cierra"));
            return;
        }
        const QString tag = text_.left(end + 1);
        line(QStringLiteral("Modelo %1, diseño %2, ejercicio %3, período %4")
                 .arg(reading_.model->modelo, reading_.design->nombre, tag.mid(6, 4),
                      tag.mid(10, tag.size() - 15)));
        line(QStringLiteral("etiqueta de apertura, posiciones 1-%1: %2").arg(tag.size()).arg(tag));
        qsizetype at = tag.size();
        // The AUX block comes right after the tag and has a fixed length.
        section(TelematicFile::kBloqueAux, at);
        at += TelematicFile::kBloqueAux.length;
        const QString closing = TelematicFile::cierre(tag);
        // Pages are read one after another until the text ends or a closing tag starts.
        while (at < text_.size() && !QStringView(text_).mid(at).startsWith(u"</")) {
            const layout::Table* page = pageAt(at);
            if (!page) {
                fault(QStringLiteral("contenido no reconocido en la posición %1: «%2»")
                          .arg(at + 1)
                          .arg(shownText(text_.mid(at, 20))));
                // Reading stops here, so the closing tag is not checked and the unreadable rest is
                // reported only once.
                return;
            }
            section(*page, at);
            at += page->length;
        }
        // All that is left must be exactly the closing tag; anything after it is a fault as well.
        if (QStringView(text_).mid(at) != closing)
            fault(
                QStringLiteral("se esperaba la etiqueta de cierre %1 en la posición %2, y hay «%3»")
                    .arg(closing)
                    .arg(at + 1)
                    .arg(shownText(text_.mid(at, 40))));
        else
            line(QStringLiteral("etiqueta de cierre, posiciones %1-%2: %3")
                     .arg(at + 1)
                     .arg(text_.size())
                     .arg(closing));
    }

    // The page whose opening row (its tag) stands at `at`.
    const layout::Table* pageAt(qsizetype at) const {
        for (const layout::Table& page : reading_.design->paginas) {
            const layout::Row& first = page.rows.front();
            // A page is recognized only by its opening row's text standing at `at`.
            if (QStringView(text_).mid(at, first.length) == QString::fromUtf8(first.source))
                return &page;
        }
        return nullptr;
    }

    // `record` is 0 for parts outside a record file. When `contenido` is null, the section takes
    // the table's length from the text at `at`.
    void section(const layout::Table& table, qsizetype at, int record = 0,
                 QStringView contenido = {}) {
        ReadPart part{ReadPart::Kind::Section, {}, &table, at, record, {}};
        if (contenido.isNull())
            contenido = QStringView(text_).mid(at, table.length);
        for (LayoutField& f : readLayout(table, contenido)) {
            ReadRow row{std::move(f), nullptr, {}};
            // Only a field that read without a fault and whose row has variants is expanded into
            // its inner fields.
            if (!row.field.row->variants.empty() && row.field.fault.isEmpty())
                block(row);
            part.rows.push_back(std::move(row));
        }
        reading_.parts.push_back(std::move(part));
    }

    // A block that stands in one of several forms is read as the one it fits best, the first
    // of those that fit equally.
    static void block(ReadRow& row) {
        // Uses the same tie rule as the design choice: the first variant with the fewest faults is
        // kept.
        qsizetype fewest = 0;
        for (const layout::Table& variant : row.field.row->variants) {
            std::vector<LayoutField> read = readLayout(variant, row.field.content);
            const qsizetype n = faults(read);
            if (!row.block || n < fewest) {
                row.block = &variant;
                row.inner = std::move(read);
                fewest = n;
            }
        }
    }

    void line(const QString& text) { reading_.parts.push_back({.kind = ReadPart::Kind::Line, .text = text}); }
    void fault(const QString& text, int record = 0) {
        reading_.parts.push_back({ReadPart::Kind::Fault, text, nullptr, 0, record, {}});
    }

    QString text_;
    FileReading reading_;
};

} // namespace

FileReading readFile(const QByteArray& bytes) {
    QString text = util::fromWin1252(bytes);
    // Only one final CR LF is removed; a file that ends with two still has an empty line left at
    // its end.
    const bool lineEnd = text.endsWith(u"\r\n");
    if (lineEnd)
        text.chop(2);
    FileReading reading = Reader(text).read();
    // An unrecognized file goes back with only its "not recognized" line and gets none of the
    // line-end checks.
    if (!reading.recognized)
        return reading;
    if (!lineEnd)
        reading.parts.push_back(
            {.kind = ReadPart::Kind::Fault,
             .text = QStringLiteral("el fichero no acaba en un salto de línea (CR LF)")});
    // A record file's line ends were read record by record.
    if (const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
        at >= 0 && !reading.records)
        reading.parts.push_back(
            {.kind = ReadPart::Kind::Fault,
             .text = QStringLiteral("salto de línea dentro del fichero, posición %1").arg(at + 1)});
    return reading;
}
