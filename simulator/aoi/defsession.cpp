/*
 * Keeps the definition window's state as plain values, with no widgets. A load resets the session,
 * fills it from one AOIDefns row and ends by clearing the change marks. Later edits raise the
 * marks again, and the caller reads them through pending() to decide whether to ask about
 * unapplied edits. The project tables are only read here, so nothing in the session reaches them
 * until an apply elsewhere writes it.
 */
#include "simulator/aoi/defsession.h"
#include "platform/dialogs/helptopics.h"

#include "simulator/aoi/aoiimage.h"

#include "simulator/tags/typetables/typesizes.h"

#include <algorithm>

namespace varnholt::aoi {

namespace {

// AOIDefns fields the window shows.
enum Field : std::size_t {
    // load reaches the three execute flags as fExecutePrescan + m, so fields 5, 6 and 7 must stay
    // in the order of kScanModes.
    fName = 0, fRevision = 2, fRevisionExtension = 3, fVendor = 4, fExecutePrescan = 5, fCreatedDate = 8,
    fCreatedBy = 9, fEditedDate = 10, fEditedBy = 11, fDescription = 13, fRevisionNote = 14, fAdditionalHelpText = 15
};

// The leading digits of a revision part, clamped to what an up-down holds.
int revisionPart(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    // isDigit also accepts digits of other scripts; the bound of 128 keeps the count to ASCII.
    // "12abc" gives 12, while "abc" and an empty text give 0.
    while (n < t.size() && t[n].isDigit() && t[n].unicode() < 128)
        ++n;
    if (n == 0)
        return 0;
    // More than five digits is beyond the range whatever they are.
    if (n > 5)
        return kRevisionMax;
    // Five digits can still exceed the limit: "40000" becomes 32767.
    return std::min(t.left(n).toInt(), kRevisionMax);
}

void removeOneStar(QString &caption)
{
    if (caption.endsWith(u'*'))
        caption.chop(1);
}

void addOneStar(QString &caption)
{
    if (!caption.endsWith(u'*'))
        caption += u'*';
}

} // namespace

QString tabCaption(DefTab tab)
{
    switch (tab) {
    case DefTab::General: return QStringLiteral("General");
    case DefTab::Parameters: return QStringLiteral("Parameters");
    case DefTab::LocalTags: return QStringLiteral("Local Tags");
    case DefTab::ScanModes: return QStringLiteral("Scan Modes");
    case DefTab::ChangeHistory: return QStringLiteral("Change History");
    case DefTab::Help: return QStringLiteral("Help");
    }
    return {};
}

QString tabHelpTopic(DefTab tab)
{
    switch (tab) {
    case DefTab::General: return platform::help::kDefinitionGeneral.page;
    case DefTab::Parameters: return platform::help::kDefinitionParameters.page;
    case DefTab::LocalTags: return platform::help::kDefinitionLocalTags.page;
    case DefTab::ScanModes:
        return platform::help::kDefinitionScanModes.page;
    case DefTab::ChangeHistory:
        return platform::help::kDefinitionChangeHistory.page;
    case DefTab::Help: return platform::help::kDefinitionHelpTab.page;
    }
    return {};
}

int RevisionBox::number() const { return revisionPart(text); }

// Only the text steps; spin keeps its old value until leave() compares the two. At 32767 the text
// stays as it is.
void RevisionBox::keyUp()
{
    const int n = number();
    if (n < kRevisionMax)
        text = QString::number(n + 1);
}

void RevisionBox::keyDown()
{
    const int n = number();
    if (n > 0)
        text = QString::number(n - 1);
}

bool RevisionBox::leave()
{
    const int n = number();
    // With equal numbers the text is left as typed, so "007" over a spin of 7 stays "007".
    if (n == spin)
        return false;
    spinTo(n);
    return true;
}

void RevisionBox::spinTo(int value)
{
    spin = std::clamp(value, 0, kRevisionMax);
    text = QString::number(spin);
}

// "-1" and "2a" mark nothing, although number() would still read a value from them.
bool RevisionBox::marks(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok && n >= 0;
}

bool RevisionBox::accepts(QChar typed) { return (typed >= u'0' && typed <= u'9') || typed == u'\b'; }

DefinitionSession::DefinitionSession()
{
    for (int t = 0; t < kTabCount; ++t)
        tabCaptions[std::size_t(t)] = tabCaption(DefTab(t));
}

QString withCrLf(const QString &stored)
{
    // Existing pairs are reduced to a bare line feed first; otherwise "\r\n" would come out as
    // "\r\r\n".
    QString out = stored;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out.replace(u'\n', QStringLiteral("\r\n"));
}

void DefinitionSession::load(const TypeTables &tables, std::size_t row)
{
    // The assignment below resets every field, so the tab shown and the tab captions are carried
    // across it.
    const std::array<QString, kTabCount> captions = tabCaptions;
    const DefTab shownTab = m_tab;
    const std::size_t requested = row;
    *this = DefinitionSession();
    m_tab = shownTab;
    tabCaptions = captions;
    AOIIndex = shownRow = requested;
    // Row 0 and a row past the end stop here, leaving the boxes at their defaults while both row
    // indexes hold the requested number.
    if (row == 0 || row >= tables.AOIDefns.size())
        return;
    const AOIDefnRow &d = tables.AOIDefns[row];
    LoadedAOIName = d[fName];
    txtName = LoadedAOIName;
    txtDescrAOI = withCrLf(d[fDescription]);
    // "2.5" is Major 2, Minor 5; a revision without "." is the major part.
    const QString &revision = d[fRevision];
    const qsizetype dot = revision.indexOf(u'.');
    // The minor part ends at its first non-digit, so "2.15.3" loads as 2 and 15.
    major.spinTo(revisionPart(dot < 0 ? revision : revision.left(dot)));
    minor.spinTo(dot < 0 ? 0 : revisionPart(revision.mid(dot + 1)));
    txtExt = d[fRevisionExtension];
    txtRevNote = withCrLf(d[fRevisionNote]);
    txtVendor = d[fVendor];
    for (std::size_t m = 0; m < kScanModes.size(); ++m) {
        ScanModeState &mode = scanModes[m];
        const bool executed = d[fExecutePrescan + m] == u"true";
        // The execute flag counts only when the routine exists; without one the row keeps its
        // reset state, unticked with "New...". For Postscan (m = 1) the picture is 14 when
        // executed and 17 when not.
        if (ScanModeRoutExists(tables, LoadedAOIName + u'_' + QLatin1String(kScanModes[m]))) {
            mode.routineExists = mode.checkEnabled = mode.goToEnabled = true;
            mode.newCaption = QStringLiteral("Delete");
            mode.executed = executed;
            mode.picture = int(executed ? 13 : 16) + int(m);
        }
    }
    lblCreateBy = d[fCreatedBy];
    lblCreateDate = d[fCreatedDate];
    lblEditBy = d[fEditedBy];
    lblEditDate = d[fEditedDate];
    txtExtDesc = d[fAdditionalHelpText];
    // Reads txtName and both revision boxes, so it has to follow their filling.
    txtInstH1 = helpLine();
    txtInstH2 = d[fVendor];
    txtInstH3 = kContactText;
    txtHelpDesc = d[fDescription];
    lblSize = CalcBytesAOI(tables, LoadedAOIName).sizeText();
    // Must come last, since the rebuilt caption reads the name, revision and extension boxes.
    clearMarks();
}

QString DefinitionSession::builtCaption() const
{
    return kWindowCaption + QStringLiteral(" - ") + txtName + QStringLiteral(" v") + major.text + u'.' + minor.text + u' '
           + txtExt;
}

QString DefinitionSession::helpLine() const { return txtName + QStringLiteral(" v") + major.text + u'.' + minor.text; }

// Repeated edits add no second star, and edits on two tabs star both.
void DefinitionSession::mark(bool par)
{
    (par ? ChangedPar : ChangedLT) = true;
    applyEnabled = true;
    addOneStar(caption);
    addOneStar(tabCaptions[std::size_t(m_tab)]);
}

void DefinitionSession::clearMarks()
{
    ChangedPar = ChangedLT = false;
    applyEnabled = false;
    caption = builtCaption();
    for (QString &c : tabCaptions)
        removeOneStar(c);
}

// The dates stay, and the change counts under the ChangedLT flag.
void DefinitionSession::clearIdentities()
{
    lblCreateBy = lblEditBy = kNotAvailable;
    mark(false);
}

bool ScanModeRoutExists(const TypeTables &tables, const QString &routineName)
{
    // The split is at the last underscore because an instruction name may contain some itself:
    // "My_Pump_Prescan" belongs to "My_Pump". This relies on mode names having none.
    const qsizetype us = routineName.lastIndexOf(u'_');
    const QString aoi = us < 0 ? QString() : routineName.left(us);
    for (std::size_t i = 1; i < tables.AOIRouts.size(); ++i)
        if (tables.AOIRouts[i][routfield::Owner] == aoi && tables.AOIRouts[i][routfield::Name] == routineName)
            return true;
    return false;
}

} // namespace varnholt::aoi
