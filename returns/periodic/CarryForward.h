#pragma once

#include <QString>

#include <optional>

namespace db {
class DataSet;
class Statement;
} // namespace db
struct Design;
struct ReturnModel;

// A negative result that the next period takes up, for a model that states one: what the
// previous period's stored return left, proposed in a new record's box with a note, and told
// when the books put something else there.
class CarryForward {
public:
    // `record` is the return on screen, in `diseno`; `query` reads the previous period's.
    CarryForward(const ReturnModel& model, const Design& diseno, db::DataSet& record,
                 db::Statement& query);

    // What the previous period's stored return left to compensate in this one.
    struct Anterior {
        QString periodo;  // the previous period as a message names it: "1T", "4T de 2025"
        double resultado; // its result box, as stored
        double importe;   // what it carries, positive; 0 when it carried nothing
    };
    // Nothing for a model that carries nothing or a previous period (of this year or, for the
    // first one, the last of the year before) with no stored return.
    std::optional<Anterior> anterior();
    // A new record's carried box, from the previous period, and the note saying so.
    void propone();
    // Where the carried box of a new record came from, for the form; empty when nothing was
    // proposed for the record on screen, or it no longer holds the amount proposed.
    QString nota() const;
    // Another record is on screen: the note was not made for it.
    void olvida() { nota_.clear(); }
    // What the carried box holds, before the books may change it; 0 when nothing is carried.
    double llevado() const;
    // The books left `antes` changed to a figure the previous period did not leave: both told.
    QString aviso(double antes);

private:
    const ReturnModel& model_;
    const Design& diseno_;
    db::DataSet& record_;
    db::Statement& query_;
    QString nota_;
    struct {
        int contribuyente = 0;
        QString periodo;
        double importe = 0;
    } propuesta_; // the record the note was made for, and the amount it proposed
};
