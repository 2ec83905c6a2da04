// Every Help of the import windows (Import Configuration, its references,
// the property views, the Find / Replace dialog and each tab of the four
// collision windows) names a page that the help folder holds, so Help opens
// a page instead of a box saying that help is not available.

#include "simulator/files/import/collisionmodel.h"
#include "simulator/files/import/importconfig.h"
#include "simulator/files/import/importfinddialogstate.h"
#include "simulator/files/import/propsview.h"
#include "simulator/files/import/refeditors.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

TEST(ImportHelp, EveryTopicTheImportWindowsAskForHasItsPage)
{
    QStringList topics{kImportHelpTopic, kReferencesHelpTopic, importprops::kGeneralHelpTopic,
                       importprops::kDataTypeHelpTopic};
    for (const ComponentKind window : {ComponentKind::AddOnInstruction, ComponentKind::DataType})
        topics << findDialogTable(window).helpTopic;
    for (const CollisionKind kind :
         {CollisionKind::DataType, CollisionKind::Routine, CollisionKind::Tag, CollisionKind::AddOnInstruction})
        for (const QString &topic : collisionFrame(kind).helpTopics)
            topics << topic;
    for (const QString &topic : topics) {
        const QString page = QStringLiteral(VARNHOLT_SOURCE_FOLDER "/help/RU5000/") + topic;
        EXPECT_TRUE(QFile::exists(page)) << page.toStdString();
    }
}

} // namespace
