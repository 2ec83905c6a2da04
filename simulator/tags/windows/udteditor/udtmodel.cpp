#include "simulator/tags/windows/udteditor/udtmodel.h"

#include "simulator/tags/datatypes/datatypecatalog.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/datatypes/enteradt.h"
#include "simulator/tags/names/namerules.h"
#include "simulator/tags/typetables/tableops.h"
#include "simulator/tags/typetables/projectdata.h"
#include "simulator/tags/typetables/projectrule.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/typetables/typesizes.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace varnholt::udteditor {
namespace {

// Field layout of UDTData rows.
constexpr int kName = 0, kFamily = 1, kClass = 2, kDescription = 3, kMemberName = 4, kDataType = 5, kDimension = 6,
              kRadix = 7, kMemberDescr = 8, kHidden = 9, kByteSize = 12;
constexpr int kMaxDimension = 65504;
const QString kHiddenPrefix = QStringLiteral("ZZZZZZZZZZ");

bool isLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isWordChar(QChar c) { return isLetter(c) || isDigit(c) || c == u'_'; }

bool allOf(const QString &text, bool (*pred)(QChar))
{
    for (QChar c : text)
        if (!pred(c))
            return false;
    return true;
}

bool isTypeChar(QChar c) { return isWordChar(c) || c == u'[' || c == u']'; }

QString toCrLf(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

QString toLf(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

bool isHeader(const UDTRow &row) { return !row[kName].isEmpty(); }

// Whether the stored type base holds a member of type own at any depth.
bool containsType(const TypeTables &tables, const QString &base, const QString &own, std::set<QString> &seen)
{
    if (!seen.insert(base.toUpper()).second)
        return false;
    const UDTTable &t = tables.UDTData;
    for (std::size_t h = 1; h < t.size(); ++h) {
        if (t[h][kName].compare(base, Qt::CaseInsensitive) != 0)
            continue;
        for (std::size_t m = h + 1; m < t.size() && !isHeader(t[m]); ++m) {
            const QString memberBase = baseTypeOf(t[m][kDataType]);
            if (memberBase.isEmpty())
                continue;
            if (memberBase.compare(own, Qt::CaseInsensitive) == 0 || containsType(tables, memberBase, own, seen))
                return true;
        }
    }
    return false;
}

std::optional<QString> typeNameRule(const TypeTables &tables, const UDTEditorModel &model)
{
    const QString &n = model.name;
    if (n.isEmpty())
        return QStringLiteral("Data type name required.");
    // No length limit: the open, the import and the save take a data type
    // name of any length (a member name stops at 40, as the open reads it).
    if (!isLetter(n.front()) && n.front() != u'_')
        return QStringLiteral("Error in name. Name is invalid. First character.");
    if (!allOf(n, isWordChar))
        return QStringLiteral("Error in member. Name is invalid. Only letters, numbers, and underscores.");
    if (n.endsWith(u'_'))
        return QStringLiteral("Unable to modify data type. Name is invalid. Can't end with an underscore.");
    if (n.contains(QStringLiteral("__")))
        return QStringLiteral("Unable to modify data type. Name is invalid. Can't have 2 consecutive underscores.");
    const QString exists = QStringLiteral("Unable to modify data type. It already exists.");
    // A type named like a built-in type or an instruction could never be
    // told apart from it where tags and members name their type.
    if (builtInDataTypes().contains(n, Qt::CaseInsensitive) || n.compare(QStringLiteral("BIT"), Qt::CaseInsensitive) == 0)
        return exists;
    for (std::size_t i = 1; i < tables.AOIDefns.size(); ++i)
        if (tables.AOIDefns[i][defnfield::Name].compare(n, Qt::CaseInsensitive) == 0)
            return exists;
    if (!model.NameSame)
        for (std::size_t i = 1; i < tables.UDTData.size(); ++i)
            if (tables.UDTData[i][kName].compare(n, Qt::CaseInsensitive) == 0)
                return exists;
    if (n.size() >= 10 && n.left(10).toUpper() == kHiddenPrefix)
        return QStringLiteral("Unable to modify data type. Name is invalid. Can't start with 10 consecutive Z's.");
    return std::nullopt;
}

std::optional<QString> memberNameRule(const UDTEditorModel &model, std::size_t row)
{
    const QString &n = model.members[row].name;
    if (n.isEmpty())
        return QStringLiteral("Member name required.");
    if (n.size() > kMaxNameLength)
        return QStringLiteral("Error in member. Name is invalid. 40 characters max.");
    if (!isLetter(n.front()) && n.front() != u'_')
        return QStringLiteral("Error in member. Name is invalid. First character must be letter or underscore.");
    if (!allOf(n, isWordChar))
        return QStringLiteral("Error in member. Name is invalid. Only letters, numbers, and underscores.");
    if (n.endsWith(u'_'))
        return QStringLiteral("Error in member. Name is invalid. Can't end with an underscore.");
    if (n.contains(QStringLiteral("__")))
        return QStringLiteral("Error in member. Name is invalid.  Can't have 2 consecutive underscores.");
    // The data type reader drops such members as hidden hosts.
    if (n.size() >= 10 && n.left(10).toUpper() == kHiddenPrefix)
        return QStringLiteral("Error in member. Name is invalid. Can't start with 10 consecutive Z's.");
    for (std::size_t other = 0; other < model.members.size(); ++other)
        if (other != row && model.members[other].name.compare(n, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Error in member. The member name was used on more than one member.");
    return std::nullopt;
}

std::optional<QString> memberTypeRule(const TypeTables &tables, const UDTEditorModel &model, const QString &t)
{
    if (t.isEmpty())
        return QStringLiteral("Member data type required.");
    const QString base = baseTypeOf(t);
    std::set<QString> seen;
    if (base.compare(model.name, Qt::CaseInsensitive) == 0 || containsType(tables, base, model.name, seen))
        return QStringLiteral("Member cannot be same type as data type containing it.");
    if (!isLetter(t.front()) && t.front() != u'_')
        return QStringLiteral("Error in member. Invalid data type. First character must be letter or underscore.");
    if (!allOf(t, isTypeChar))
        return QStringLiteral("Error in member. Invalid data type. Only letters, numbers, and underscores.");
    if (t.endsWith(u'_'))
        return QStringLiteral("Error in member. Invalid data type. Can't end with an underscore.");
    if (t.contains(QStringLiteral("__")))
        return QStringLiteral("Error in member. Invalid data type.  Can't have 2 consecutive underscores.");
    const bool open = t.contains(u'['), close = t.contains(u']');
    if (open && close) {
        static const QRegularExpression form(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\[([0-9]{1,6})\\]$"));
        const QRegularExpressionMatch m = form.match(t);
        const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (n < 1 || n > kMaxDimension)
            return QStringLiteral("Error in member. The size of the array on the data type is invalid. 65,504 max.");
    }
    if (open && !close)
        return QStringLiteral("Syntax Error in Data Type. Need closing bracket.");
    if (close && !open)
        return QStringLiteral("Syntax Error in Data Type. Need opening bracket.");
    return std::nullopt;
}

} // namespace

QString baseTypeOf(const QString &dataTypeText)
{
    const qsizetype bracket = dataTypeText.indexOf(u'[');
    return bracket < 0 ? dataTypeText : dataTypeText.left(bracket);
}

bool isAtomicType(const QString &dataTypeText)
{
    static const QStringList atomic{QStringLiteral("BOOL"), QStringLiteral("BIT"), QStringLiteral("SINT"),
                                    QStringLiteral("INT"),  QStringLiteral("DINT"), QStringLiteral("REAL")};
    return atomic.contains(baseTypeOf(dataTypeText).trimmed(), Qt::CaseInsensitive);
}

bool UDTEditorModel::load(const TypeTables &tables, const QString &udtName)
{
    members.clear();
    selectedRows.clear();
    Changed = DescrChanged = false;
    const UDTTable &t = tables.UDTData;
    std::size_t header = 0;
    for (std::size_t i = 1; i < t.size() && header == 0; ++i)
        if (t[i][kName] == udtName)
            header = i;
    if (header == 0) {
        // Not stored: a new type, so Apply can only add.
        name = udtName;
        description.clear();
        OpenedName.clear();
        NameSame = false;
        caption = kCaptionPrefix + name;
        refreshSize(tables);
        return false;
    }
    name = t[header][kName];
    OpenedName = name;
    description = toCrLf(t[header][kDescription]);
    for (std::size_t m = header + 1; m < t.size() && !isHeader(t[m]); ++m) {
        const UDTRow &row = t[m];
        if (row[kMemberName].startsWith(kHiddenPrefix))
            continue;
        UDTMember member;
        member.name = row[kMemberName];
        member.dataType = row[kDataType] == u"BIT" ? QStringLiteral("BOOL") : row[kDataType];
        if (!row[kDimension].isEmpty() && row[kDimension] != u"0")
            member.dataType += u'[' + row[kDimension] + u']';
        if (isAtomicType(member.dataType))
            member.style = row[kRadix];
        member.description = toCrLf(row[kMemberDescr]);
        members.push_back(member);
    }
    refreshSize(tables);
    caption = kCaptionPrefix + name;
    NameSame = true;
    return true;
}

void UDTEditorModel::startNew(const QString &captionName)
{
    name.clear();
    description.clear();
    members.clear();
    selectedRows.clear();
    OpenedName.clear();
    Changed = DescrChanged = NameSame = false;
    sizeText = QStringLiteral("0");
    caption = kCaptionPrefix + captionName;
}

void UDTEditorModel::appendStar()
{
    if (!caption.endsWith(u'*'))
        caption += u'*';
}

void UDTEditorModel::markChanged()
{
    Changed = true;
    appendStar();
}

void UDTEditorModel::markDescrChanged()
{
    DescrChanged = true;
    appendStar();
}

namespace {

// The member a cell edit writes into; nullptr when nothing is to be written.
UDTMember *editTarget(std::vector<UDTMember> &members, std::size_t index, const QString &text)
{
    if (index < members.size())
        return &members[index];
    if (index == members.size() && !text.isEmpty()) {
        members.emplace_back();
        return &members.back();
    }
    return nullptr;
}

} // namespace

bool UDTEditorModel::setMemberName(std::size_t index, const QString &text)
{
    UDTMember *m = editTarget(members, index, text);
    if (!m || m->name == text)
        return false;
    m->name = text;
    markChanged();
    return true;
}

bool UDTEditorModel::setMemberType(std::size_t index, const QString &text)
{
    UDTMember *m = editTarget(members, index, text);
    if (!m)
        return false;
    const UDTMember before = *m;
    m->dataType = text;
    QString base = baseTypeOf(text).trimmed().toUpper();
    if (base == u"BIT")
        base = QStringLiteral("BOOL");
    if (!isAtomicType(text)) {
        m->style.clear();
    } else if (const auto choices = styleChoicesFor(base); !choices || !choices->items.contains(m->style)) {
        m->style = defaultStyleFor(base).value_or(QString());
    }
    if (*m == before)
        return false;
    markChanged();
    return true;
}

bool UDTEditorModel::mirrorMemberText(std::size_t index, int col, const QString &text)
{
    const std::size_t count = members.size();
    UDTMember *m = editTarget(members, index, text);
    if (!m || (col != 1 && col != 2))
        return false;
    QString &cell = col == 1 ? m->name : m->dataType;
    if (cell != text) {
        cell = text;
        markChanged();
    }
    return members.size() != count;
}

bool UDTEditorModel::dropBlankLastMember()
{
    if (members.empty() || !(members.back() == UDTMember{}))
        return false;
    members.pop_back();
    selectedRows.erase(int(members.size()) + 2);
    return true;
}

bool UDTEditorModel::setMemberStyle(std::size_t index, const QString &text)
{
    UDTMember *m = editTarget(members, index, text);
    if (!m || m->style == text)
        return false;
    m->style = text;
    markChanged();
    return true;
}

bool UDTEditorModel::setMemberDescription(std::size_t index, const QString &text)
{
    markDescrChanged();
    UDTMember *m = editTarget(members, index, text);
    if (!m || m->description == text)
        return false;
    m->description = text;
    return true;
}

std::optional<QString> completeTypeName(const QString &stem, const QStringList &catalog)
{
    if (stem.isEmpty())
        return std::nullopt;
    for (const QString &entry : catalog)
        if (entry.startsWith(stem, Qt::CaseInsensitive))
            return entry;
    return std::nullopt;
}

bool acceptedTypeCharacter(QChar c) { return isWordChar(c) || c == u'[' || c == u']'; }

TabStep tabFrom(int row, int col, bool shift, int rows)
{
    using T = TabStep::Target;
    const int last = rows - 1; // the new-member row
    if (!shift) {
        if (col < 4)
            return {T::Cell, row, col + 1};
        if (row >= last)
            return {T::OKButton, row, col};
        return {T::Cell, row + 1, 1};
    }
    if (col > 1)
        return {T::Cell, row, col - 1};
    if (row <= 1)
        return {T::TypeDescription, row, col};
    return {T::Cell, row - 1, 4};
}

EditorKeyStep editorKeyStep(CellEditor editor, EditorKey key, int row, int rows, int caret, int textLength,
                            bool hasSelection, const QString &typeText)
{
    using A = EditorKeyStep::Action;
    const int col = editor == CellEditor::Name ? 1 : 2;
    const bool empty = typeText.trimmed().isEmpty();
    switch (key) {
    case EditorKey::Enter:
        if (editor == CellEditor::Name)
            return {A::Leave, row, 2, false};
        // A type with styles goes on to its Style list; any other type leaves
        // the Style cell grey (or empty) and the focus on the grid.
        return {A::Leave, row, 3, !empty && isAtomicType(typeText)};
    case EditorKey::Up:
        if (row <= 1)
            return {A::Nothing, row, col, false};
        return {A::Leave, row - 1, col, false};
    case EditorKey::Down:
        if (row >= rows - 1)
            return {A::Nothing, row, col, false};
        return {A::Leave, row + 1, col, false};
    case EditorKey::Left:
        // The name is the first column: Left stays in its text.
        if (editor == CellEditor::Name || caret > 0 || hasSelection)
            return {A::Caret, row, col, false};
        return {A::Leave, row, 1, false};
    case EditorKey::Right:
        if (caret < textLength || hasSelection)
            return {A::Caret, row, col, false};
        if (editor == CellEditor::Name)
            return {A::Leave, row, 2, false};
        // The Style list opens only on a white Style cell: a type with styles
        // or no type yet.
        return {A::Leave, row, 3, empty || isAtomicType(typeText)};
    }
    return {};
}

std::optional<int> styleLetterPosition(QChar key)
{
    switch (key.toUpper().unicode()) {
    case u'B':
    case u'F': return 0;
    case u'O':
    case u'E': return 1;
    case u'D': return 2;
    case u'H': return 3;
    default: return std::nullopt;
    }
}

void UDTEditorModel::pressColumnHeader(int col)
{
    selectedRows.clear();
    SelectedCol = col;
}

void UDTEditorModel::pressCorner(int rows, int fromRow)
{
    SelectedCol = 0;
    selectedRows.clear();
    fromRow = std::max(fromRow, 1);
    for (int r = fromRow; r < rows; ++r)
        selectedRows.insert(r);
    AnchorRow = fromRow;
}

std::pair<int, int> UDTEditorModel::pressRowHeader(int row, Press press, int previousRow)
{
    SelectedCol = 0;
    AnchorRow = row;
    switch (press) {
    case Press::Shift: {
        const int from = std::min(row, previousRow), to = std::max(row, previousRow);
        for (int r = std::max(from, 1); r <= to; ++r)
            selectedRows.insert(r);
        AnchorRow = from;
        return {row, previousRow};
    }
    case Press::Ctrl:
        if (!selectedRows.erase(row))
            selectedRows.insert(row);
        return {0, 0};
    case Press::Plain:
        if (!selectedRows.count(row)) {
            selectedRows = {row};
        }
        return {row, row};
    }
    return {0, 0};
}

bool UDTEditorModel::moveUp()
{
    const int last = int(members.size());
    if (selectedRows.empty() || selectedRows.count(1))
        return false;
    std::set<int> moved;
    for (int r : selectedRows) {
        if (r > last)
            continue; // the new-member row never moves
        std::swap(members[std::size_t(r - 2)], members[std::size_t(r - 1)]);
        moved.insert(r - 1);
    }
    selectedRows = moved;
    if (!moved.empty())
        markChanged();
    return !moved.empty();
}

bool UDTEditorModel::moveDown()
{
    const int last = int(members.size());
    if (selectedRows.empty() || selectedRows.count(last))
        return false;
    std::set<int> moved;
    for (auto it = selectedRows.rbegin(); it != selectedRows.rend(); ++it) {
        const int r = *it;
        if (r > last)
            continue;
        std::swap(members[std::size_t(r - 1)], members[std::size_t(r)]);
        moved.insert(r + 1);
    }
    selectedRows = moved;
    if (!moved.empty())
        markChanged();
    return !moved.empty();
}

std::vector<int> UDTEditorModel::dragBlock(int pressed) const
{
    const int last = int(members.size());
    if (pressed < 1 || pressed > last || !selectedRows.count(pressed))
        return {};
    int first = pressed;
    while (first > 1 && selectedRows.count(first - 1))
        --first;
    int end = pressed;
    while (end < last && selectedRows.count(end + 1))
        ++end;
    std::vector<int> block;
    for (int r = first; r <= end; ++r)
        block.push_back(r);
    return block;
}

bool UDTEditorModel::dropBlock(const std::vector<int> &block, int dropRow)
{
    const int count = int(members.size());
    if (block.empty() || block.front() < 1 || block.back() > count)
        return false;
    const int first = block.front(), last = block.back(), n = last - first + 1;
    const int drop = std::clamp(dropRow, 1, count + 1);
    int to = 0; // the block's first row after the move
    if (drop < first)
        to = drop;
    else if (drop > last + 1)
        to = drop - n;
    else
        return false;
    // order[k]: the old row now at row k + 1.
    std::vector<int> order;
    for (int r = 1; r <= count; ++r)
        if (r < first || r > last)
            order.push_back(r);
    std::vector<int> moved(block.begin(), block.end());
    order.insert(order.begin() + (to - 1), moved.begin(), moved.end());
    std::vector<UDTMember> reordered;
    std::set<int> selected;
    for (int k = 0; k < count; ++k) {
        reordered.push_back(members[std::size_t(order[std::size_t(k)] - 1)]);
        if (selectedRows.count(order[std::size_t(k)]))
            selected.insert(k + 1);
    }
    for (int r : selectedRows)
        if (r > count)
            selected.insert(r); // the new-member row stays where it is
    members = std::move(reordered);
    selectedRows = std::move(selected);
    markChanged();
    return true;
}

void UDTEditorModel::copyMembers()
{
    UDTMembersClip.clear();
    const int trailing = int(members.size()) + 1;
    for (int r : selectedRows)
        if (r >= 1 && r <= trailing)
            UDTMembersClip.push_back(r < trailing ? members[std::size_t(r - 1)] : UDTMember{});
}

void UDTEditorModel::cutMembers()
{
    markChanged();
    copyMembers();
    for (int r : selectedRows)
        if (r >= 1 && r <= int(members.size()))
            members[std::size_t(r - 1)] = UDTMember{};
}

bool UDTEditorModel::pasteMembers()
{
    if (UDTMembersClip.empty())
        return false;
    markChanged();
    std::size_t at = std::size_t(std::max(AnchorRow, 1) - 1);
    for (const UDTMember &record : UDTMembersClip) {
        if (at < members.size())
            members[at] = record;
        else
            members.push_back(record);
        ++at;
    }
    return true;
}

int UDTEditorModel::deleteMembers(int currentRow)
{
    markChanged();
    std::vector<UDTMember> kept;
    int firstRemoved = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const int row = int(i) + 1;
        if (selectedRows.count(row)) {
            if (firstRemoved == 0)
                firstRemoved = row;
        } else {
            kept.push_back(members[i]);
        }
    }
    members = std::move(kept);
    selectedRows.clear();
    const int lastRow = int(members.size()) + 1; // the new-member row
    const int wanted = firstRemoved > 0 ? firstRemoved : currentRow;
    return std::clamp(wanted, 1, lastRow);
}

namespace {
QString &memberField(UDTMember &m, int col)
{
    switch (col) {
    case 1: return m.name;
    case 2: return m.dataType;
    case 3: return m.style;
    default: return m.description;
    }
}
} // namespace

void UDTEditorModel::copyColumn(int col)
{
    if (col < 1 || col > 4)
        return;
    QStringList texts;
    for (UDTMember &m : members)
        texts.push_back(memberField(m, col));
    texts.push_back(QString()); // the new-member row
    ColumnClip = texts;
}

void UDTEditorModel::cutColumn(int col)
{
    if (col < 1 || col > 4)
        return;
    markChanged();
    copyColumn(col);
    for (UDTMember &m : members)
        memberField(m, col).clear();
}

bool UDTEditorModel::pasteColumn(int col)
{
    if (!ColumnClip || col < 1 || col > 4)
        return false;
    markChanged();
    const QStringList &texts = *ColumnClip;
    for (qsizetype k = 0; k < texts.size(); ++k) {
        if (std::size_t(k) < members.size()) {
            memberField(members[std::size_t(k)], col) = texts[k];
        } else if (!texts[k].isEmpty()) {
            // The new-member row takes text only as a new member.
            UDTMember added;
            memberField(added, col) = texts[k];
            members.push_back(added);
        } else {
            break;
        }
    }
    return true;
}

void UDTEditorModel::cutCell(std::size_t index, int col, const QString &text)
{
    CellClip = text;
    if (col != 1 && col != 2)
        return;
    markChanged();
    if (index < members.size())
        memberField(members[index], col).clear();
}

bool UDTEditorModel::pasteCell(std::size_t index, int col)
{
    if ((col != 1 && col != 2) || index > members.size() || (index == members.size() && CellClip.isEmpty()))
        return false;
    if (col == 1)
        (void)setMemberName(index, CellClip);
    else
        (void)setMemberType(index, CellClip);
    markChanged();
    return true;
}

void UDTEditorModel::insertMember()
{
    markChanged();
    members.emplace_back();
}

MoveButtons moveButtonsFor(int r1, int r2, int rows)
{
    if (r1 <= 0 || r2 <= 0)
        return {};
    MoveButtons b{true, true};
    if (r1 == 1 || r2 == 1)
        b.up = false;
    if (r1 == rows - 2 || r2 == rows - 2)
        b.down = false;
    if (r1 == rows - 1 || r2 == rows - 1)
        b = {};
    return b;
}

void UDTEditorModel::recomputeNameSame() { NameSame = name.compare(OpenedName, Qt::CaseInsensitive) == 0 && !OpenedName.isEmpty(); }

QStringList UDTEditorModel::dataTypeTexts() const
{
    QStringList texts;
    for (const UDTMember &m : members)
        texts.append(m.dataType);
    return texts;
}

void UDTEditorModel::refreshSize(const TypeTables &tables) { sizeText = CalcGridUDTBytes(tables, dataTypeTexts()); }

std::optional<QString> firstBrokenRule(const TypeTables &tables, const UDTEditorModel &model)
{
    if (auto broken = typeNameRule(tables, model))
        return broken;
    for (std::size_t row = 0; row < model.members.size(); ++row) {
        if (auto broken = memberNameRule(model, row))
            return broken;
        if (auto broken = memberTypeRule(tables, model, model.members[row].dataType))
            return broken;
    }
    return std::nullopt;
}

bool typeReferencedByTags(const StagingRecords &records, const QString &name)
{
    for (std::size_t k = 0; k < records.TagData.size(); ++k) {
        if (baseTypeOf(records.TagData[k].DataType) == name)
            return true;
        if (k < records.TagData2.size() && baseTypeOf(records.TagData2[k].MemberType) == name)
            return true;
    }
    return false;
}

bool typeReferencedByTags(platform::db::Database &db, const QString &name)
{
    if (!db.isOpen() || name.isEmpty())
        return false;
    for (int level = 0; level < kTagLevelCount; ++level) {
        const QString column = tagTable(level).column(u"DataType");
        // The collation ignores letter case and takes the type with its
        // arrays; the exact name is compared here.
        const platform::db::Rows rows =
            db.query(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 >= ?1 AND %1 < ?2")
                         .arg(column, tagTable(level).table),
                     {name, name + u']'});
        if (!rows)
            return true;
        for (const platform::db::Row &r : rows.rows)
            if (baseTypeOf(r.at(0)) == name)
                return true;
    }
    return false;
}

QString storedTypeSpelling(const QString &dataTypeText, const QStringList &catalog)
{
    if (const auto whole = catalogSpelling(catalog, dataTypeText))
        return *whole;
    const QString base = baseTypeOf(dataTypeText);
    // An array of a listed type keeps the type's spelling, so the stored
    // member names a type every exact lookup finds.
    if (base.size() < dataTypeText.size())
        if (const auto listed = catalogSpelling(catalog, base))
            return *listed + dataTypeText.mid(base.size()).toUpper();
    return dataTypeText.toUpper();
}

std::vector<UDTRow> buildTypeRows(const TypeTables &tables, const UDTEditorModel &model)
{
    std::vector<UDTRow> rows(1);
    UDTRow &header = rows.front();
    header[kName] = model.name;
    header[kFamily] = QStringLiteral("NoFamily");
    header[kClass] = QStringLiteral("User");
    header[kDescription] = toLf(model.description);
    header[kByteSize] = CalcGridUDTBytes(tables, model.dataTypeTexts());
    for (const UDTMember &m : model.members) {
        UDTRow row;
        row[kMemberName] = m.name;
        const qsizetype open = m.dataType.indexOf(u'[');
        if (open >= 0) {
            row[kDataType] = m.dataType.left(open);
            const qsizetype close = m.dataType.indexOf(u']', open);
            row[kDimension] = m.dataType.mid(open + 1, close < 0 ? -1 : close - open - 1);
        } else {
            row[kDataType] = m.dataType;
        }
        row[kRadix] = m.style;
        row[kMemberDescr] = toLf(m.description);
        row[kHidden] = QStringLiteral("false");
        rows.push_back(row);
    }
    return rows;
}

QString writeBack(TypeTables &tables, UDTEditorModel &model)
{
    const QStringList catalog = DataTypeCatalog(tables);
    for (UDTMember &m : model.members)
        m.dataType = storedTypeSpelling(m.dataType, catalog);
    const std::vector<UDTRow> rows = buildTypeRows(tables, model);
    if (model.NameSame) {
        QString stored;
        for (std::size_t i = 1; i < tables.UDTData.size() && stored.isEmpty(); ++i)
            if (tables.UDTData[i][kName].compare(model.name, Qt::CaseInsensitive) == 0)
                stored = tables.UDTData[i][kName];
        if (!stored.isEmpty())
            DelFromUDTData(tables, stored);
    }
    if (tables.UDTData.empty())
        tables.UDTData.push_back(UDTRow{});
    for (const UDTRow &row : rows)
        tables.UDTData.push_back(row);
    sortItems(tables.UDTData);
    model.sizeText = rows.front()[kByteSize];
    return model.name;
}

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

std::optional<QString> tagDataBroken(Simulator &sim, const UDTEditorModel &model)
{
    platform::db::Database &db = sim.conn;
    if (!db.isOpen())
        return std::nullopt; // no project's tags to hold
    TypeTables after = sim.Types;
    UDTEditorModel stored = model;
    const QString name = writeBack(after, stored);
    const DataBytes total = tagDatabaseDataBytes(db, after);
    if (!total.status)
        return total.status.error;
    const std::optional<std::int64_t> size = elementBytes(after, name);
    const QString refused = projectDataRefusal(
        total.bytes, QStringLiteral("The data type '%1' as it stands (%2 bytes)")
                         .arg(name, size ? QString::number(*size) : QStringLiteral("??")));
    if (!refused.isEmpty())
        return refused;
    if (QString broken = checkProjectChange(sim, after); !broken.isEmpty())
        return broken;
    return std::nullopt;
}

} // namespace varnholt::udteditor
