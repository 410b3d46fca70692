#pragma once

#include <QString>

#include <optional>

class QCommandLineOption;
class QCommandLineParser;
class TDMMain;

// The years the program files: from the first it was made for to the latest a design of any
// of its models serves. The user works in one of them (TDMMain::ejercicio).
namespace returns {

int firstYear();
int lastYear();
// Refused in words ("Tributra presenta los ejercicios 2018 a 2026: no el 2030") when `year`
// is outside them.
void checkYear(int year);
// The year a run works in: `given` (a command's `--ejercicio`), else the settings'; a settings
// file that names none (a new installation) starts in the latest year. Refused outside them.
void useYear(TDMMain& main, std::optional<int> given = std::nullopt);

// The option `--ejercicio AAAA` of the commands that file or read a year's returns.
QCommandLineOption yearOption();
// The year the option gives, nothing when it is not given; a text that is no year is a
// UsageError.
std::optional<int> givenYear(const QCommandLineParser& parser, const QCommandLineOption& option);

} // namespace returns
