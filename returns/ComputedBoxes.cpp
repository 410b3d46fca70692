/*
 * Keeps a record's computed boxes in step with their inputs. The constructor orders the boxes so
 * inputs come first, refusing duplicates and cycles, and works out which boxes each input name
 * reaches. It then subscribes to changes of those names. `changed` marks reached boxes as pending,
 * and `ripple` computes them one at a time in that order. `rippling_` keeps a box's own field
 * change from starting a nested ripple; the running loop picks up what that change marks.
 */
#include "returns/ComputedBoxes.h"

#include "db/DataSet.h"
#include "util/Cents.h"
#include "util/Error.h"

#include <QHash>
#include <QSet>

#include <numeric>

namespace formula {

double sum(std::span<const double> v) {
    return std::accumulate(v.begin(), v.end(), 0.0);
}

double difference(std::span<const double> v) {
    // For {10, 3, 2} this gives 10 − (3 + 2) = 5; an empty list gives 0.
    return v.empty() ? 0 : v[0] - sum(v.subspan(1));
}

double copy(std::span<const double> v) {
    return v.empty() ? 0 : v[0];
}

double percentage(std::span<const double> v) {
    // For a base of 200 and a rate of 21 this gives 200 × 21 / 100 = 42. With fewer than two
    // inputs it gives 0.
    return v.size() < 2 ? 0 : v[0] * v[1] / 100;
}

double twoPercent(std::span<const double> v) {
    return v.empty() ? 0 : 0.02 * v[0];
}

} // namespace formula

namespace {

// Depth first, inputs before results; `path` holds the boxes being visited, to name a cycle.
class Sorter {
public:
    Sorter(std::span<const ComputedBox> boxes) : boxes_(boxes) {
        for (const ComputedBox& b : boxes) {
            // Checked before any visit, so `byResult_` maps each result to exactly one box.
            if (byResult_.contains(b.result))
                throw tributra::Error(
                    QStringLiteral("La casilla %1 se calcula dos veces").arg(b.result));
            byResult_.insert(b.result, &b);
        }
        for (const ComputedBox& b : boxes)
            visit(b);
    }

    std::vector<const ComputedBox*> order;

private:
    void visit(const ComputedBox& box) {
        if (done_.contains(&box))
            return;
        // A box met again while still on the path closes a cycle. With path [A, B], revisiting A
        // names "A → B → A".
        if (path_.contains(box.result))
            throw tributra::Error(QStringLiteral("Las casillas calculadas forman un ciclo: %1")
                                      .arg((path_.mid(path_.indexOf(box.result)) << box.result)
                                               .join(QStringLiteral(" → "))));
        path_ << box.result;
        for (const QString& input : box.inputs)
            if (const ComputedBox* from = byResult_.value(input))
                visit(*from);
        path_.removeLast();
        done_.insert(&box);
        order.push_back(&box);
    }

    std::span<const ComputedBox> boxes_;
    QHash<QString, const ComputedBox*> byResult_;
    QSet<const ComputedBox*> done_;
    QStringList path_;
};

// Restores the flag on every way out of a ripple.
class Rippling {
public:
    explicit Rippling(bool& flag) : flag_(flag) { flag_ = true; }
    ~Rippling() { flag_ = false; }
    Rippling(const Rippling&) = delete;
    Rippling& operator=(const Rippling&) = delete;

private:
    bool& flag_;
};

} // namespace

ComputedBoxes::ComputedBoxes(db::DataSet& record, std::span<const ComputedBox> boxes,
                             TextValue textValue)
    : record_(record), textValue_(textValue), order_(Sorter(boxes).order),
      pending_(order_.size()) {
    for (const ComputedBox* box : order_)
        for (const QString& input : box->inputs)
            if (!names_.contains(input))
                names_ << input;
    // What a change of each input reaches: the boxes that read it, and what reads those.
    for (const QString& name : names_) {
        std::vector<bool> reached(order_.size());
        QStringList changed = {name};
        // One pass is enough because `order_` puts every box after the boxes it reads. For
        // example, if C reads B and B reads A, then changing A marks B, B's result joins
        // `changed`, and then C is marked.
        for (size_t i = 0; i < order_.size(); ++i) // in order, so results come after inputs
            for (const QString& input : order_[i]->inputs)
                if (!reached[i] && changed.contains(input)) {
                    reached[i] = true;
                    changed << order_[i]->result;
                }
        reaches_.push_back(std::move(reached));
    }
    // Only names that some box reads are watched; a change of a result that nothing reads starts
    // no ripple.
    record_.onFieldChange(names_, [this](db::Field& f) { changed(f.name()); });
}

bool ComputedBoxes::computes(const QString& field) const {
    return std::any_of(order_.begin(), order_.end(),
                       [&](const ComputedBox* b) { return b->result == field; });
}

bool ComputedBoxes::locked(const QString& field) const {
    return std::any_of(order_.begin(), order_.end(),
                       [&](const ComputedBox* b) { return b->result == field && !b->typedOver(); });
}

void ComputedBoxes::changed(const QString& field) {
    // A field that no box reads has no slot and changes nothing.
    const qsizetype slot = names_.indexOf(field);
    if (slot < 0)
        return;
    for (size_t i = 0; i < order_.size(); ++i)
        if (reaches_[slot][i])
            pending_[i] = true;
    // Inside a ripple, the boxes are only marked: the running loop takes them in order, so each is
    // computed once after its inputs.
    if (!rippling_)
        ripple();
}

void ComputedBoxes::ripple() {
    Rippling guard(rippling_);
    for (;;) {
        // The first pending box in order always comes before anything it feeds, so no box is
        // computed from a stale input.
        const auto next = std::find(pending_.begin(), pending_.end(), true);
        if (next == pending_.end())
            return;
        *next = false;
        compute(*order_[size_t(next - pending_.begin())]);
    }
}

void ComputedBoxes::compute(const ComputedBox& box) {
    std::vector<double> values;
    values.reserve(size_t(box.inputs.size()));
    for (const QString& input : box.inputs) {
        const db::Field& f = record_.field(input);
        // A text field counts through `textValue_` only when one was given; otherwise its
        // `asFloat` is used.
        values.push_back(f.type() == db::FieldType::Text && textValue_
                             ? textValue_(input, f.asString())
                             : f.asFloat());
    }
    // A box holds what the file declares: the form, the file and the check add the same cents.
    record_.field(box.result).setAsFloat(util::roundedToCents(box.formula(values)));
}
