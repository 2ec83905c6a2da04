#pragma once
// The sections of the project document, shared by the document writer and
// the section writers of programs, tasks and trends.

#include "simulator/files/project/projectwriter.h"

namespace varnholt {

// The Tag elements of one scope, in Tagname order; the names of tags that
// could not be written are added to notWritten with their reasons. Returns
// the number of Table00 rows of the scope.
std::size_t writeScopeTags(XmlBuilder &out, platform::xml::Node tags, ProjectWriteContext &ctx, const QString &scope,
                           bool excludeModuleTags, QStringList &notWritten);

// The shares the routines and the tags take of the file, for a save refused for its size.
struct FileShares {
    qint64 rungs = 0;
    qint64 tags = 0;
};

void writePrograms(XmlBuilder &out, platform::xml::Node programs, ProjectWriteContext &ctx, QStringList &notWritten,
                   FileShares &shares);
void writeTasks(XmlBuilder &out, platform::xml::Node tasks, const TaskTable &table);

} // namespace varnholt
