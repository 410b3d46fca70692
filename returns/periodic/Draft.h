#pragma once

#include <QString>

class PeriodicReturn;

// The draft an adviser sends the client for approval before filing: the return on screen
// laid out as its form lays it out, readable by someone who never saw the agency's file.
// Only for a model that states its form (`Model::ficha`).
namespace draft {

// The draft as a document: the taxpayer (name, NIF, tax office), the model, the period and
// the kind; each page of the form with its groups, each box with its number, caption and
// amount as the form shows it (computed boxes marked); the result and the kind of
// declaration in words; and the date.
QString html(PeriodicReturn& dm);

// The same on A4 pages, each headed by the taxpayer, model and period and footed by the
// SHA-256 of the file written for the return when there is one, and its page number.
// A PDF that cannot be written is a tributra::Error.
void escribe(PeriodicReturn& dm, const QString& pdf);

// Named like the agency's copy, with the year before the period, so that two years' drafts
// share a folder: "GARCIA_2026_1T.303.pdf".
QString nombre(PeriodicReturn& dm);

} // namespace draft
