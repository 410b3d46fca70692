#pragma once

#include <QPageLayout>
#include <QString>

#include <memory>

class QPainter;
class QPdfWriter;
class QSaveFile;
namespace db {
class Database;
}
namespace history {
struct Entrada;
}

namespace draft {

// A PDF of A4 pages for the client: documents in rich text, each from a new page, every page
// headed and footed by its document's lines and, when asked, numbered within it. Written
// beside its path and put in its place once ended, so an earlier PDF stays whole until then.
// A PDF that cannot be written is a tributra::Error.
class DraftPages {
public:
    DraftPages(const QString& pdf, const QString& titulo,
               QPageLayout::Orientation orientacion = QPageLayout::Portrait);
    ~DraftPages();

    struct Documento {
        QString html;
        QString cabecera;
        QString pie;
        bool numerado = true; // "Página 2 de 3" below the foot
    };
    void anade(const Documento& documento);
    // The PDF closed and checked.
    void termina();

private:
    QString pdf_;
    std::unique_ptr<QSaveFile> fichero_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    bool vacio_ = true;
};

// What a draft's foot says of the file written for the key: when and its SHA-256, or that
// there is none yet.
QString huella(db::Database& database, const history::Entrada& clave);

} // namespace draft
