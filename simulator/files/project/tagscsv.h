#pragma once
// The tags of one scope written as a CSV file in the tag import/export
// layout: five remark lines, the format line, the column line and one row
// per tag (controller or program scope, from the tag database) or per
// parameter and local tag of an Add-On Instruction. The text is built whole
// in memory and written atomically as Windows-1252 bytes.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace varnholt {

class Simulator;

struct TagsCSVScope {
    enum class Kind { Controller, Program, Instruction } kind = Kind::Controller;
    QString name; // the program or the instruction
};

struct TagsCSVRow {
    QString type; // "TAG" or "ALIAS"
    QString scope;
    QString name;
    QString description;
    QString dataType;
    QString specifier;
    QString attributes;
};

struct [[nodiscard]] TagsCSVRows {
    std::vector<TagsCSVRow> rows;
    QString error; // the tag database did not answer
};
// The rows of the scope: tags by name, without the names the tag views use
// for a moment (a cut tag, an unnamed alias); an instruction's parameters
// without EnableIn and EnableOut, then its local tags.
TagsCSVRows tagsCSVRows(Simulator &sim, const TagsCSVScope &scope);

// The whole text: header lines and rows, CR LF after every line. Fields
// in double quotes have their own double quotes doubled. owner is the Owner
// of the last file read: "owner, company".
[[nodiscard]] QString tagsCSVText(const std::vector<TagsCSVRow> &rows, const QString &owner, const QDateTime &now);

// Windows-1252 bytes of text; each character it cannot hold becomes "?"
// and is listed once in unmapped.
[[nodiscard]] QByteArray toWindows1252(const QString &text, QStringList &unmapped);

enum class TagsCSVOutcome { Cancelled, Failed, Written };

// The Export Tags command: asks for the file (project folder,
// "<project>-Controller-Tags.CSV" or "<project>-<program or instruction>-Tags.CSV"),
// writes it, and tells any failure and any character written as "?". The
// file's date is read from clock once the dialog has closed: the moment of
// the export, however long the student took over the name. A name that
// replaces an existing file is asked about first.
[[nodiscard]] TagsCSVOutcome ExportTagsCSV(Simulator &sim, const TagsCSVScope &scope, QWidget *owner = nullptr,
                                           const std::function<QDateTime()> &clock = &QDateTime::currentDateTime);

} // namespace varnholt
