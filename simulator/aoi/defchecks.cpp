#include "simulator/aoi/defchecks.h"

#include "platform/text/numbertext.h"
#include "simulator/tags/datatypes/datatypecatalog.h"
#include "simulator/tags/names/namerules.h"
#include "simulator/tags/typetables/projectrule.h"
#include "simulator/tags/values/typedvalue.h"
#include "simulator/tags/valuetext/valuereader.h"
#include "simulator/tags/valuetext/valuetypes.h"

#include <QSet>

#include <cmath>

namespace varnholt::aoi {

namespace {

const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
const QString kFirstChars = kLetters + u'_';
const QString kNameChars = kLetters + QStringLiteral("0123456789_");
const QString kTypeChars = kNameChars + QStringLiteral("[],");

// Dimensions of a member: at most three, each a size of 1 up; the first at
// most 128. The later ones are bounded by the elements an array parameter or
// local tag is given in all (the project's rule, asked where it is stored).
constexpr int kMaxDimensions = 3;
constexpr int kMaxDimension = 128;

bool allIn(const QString &text, const QString &set)
{
    for (QChar c : text)
        if (!set.contains(c))
            return false;
    return true;
}

bool firstIn(const QString &text, const QString &set) { return !text.isEmpty() && set.contains(text.front()); }

CheckResult refuse(const QString &message, const QString &topic, const QString &text = {})
{
    return {false, message, topic, text};
}

CheckResult accept(const QString &text) { return {true, {}, {}, text}; }

const QString kCreate = QStringLiteral("Failed to create a new tag. ");

// The name rules a definition name shares between the Name box and Apply;
// nothing when the name passes them.
std::optional<CheckResult> brokenNameRule(const QString &name)
{
    if (!firstIn(name, kFirstChars))
        return refuse(kCreate + QStringLiteral("Name is invalid. First character."), kTopicCreate, name);
    if (!allIn(name, kNameChars))
        return refuse(kCreate + QStringLiteral("Name is invalid. Only letters, numbers, and underscores."), kTopicCreate,
                      name);
    if (name.endsWith(u'_'))
        return refuse(kCreate + QStringLiteral("Name is invalid. Can't end with an underscore."), kTopicCreate, name);
    if (name.contains(QStringLiteral("__")))
        return refuse(kCreate + QStringLiteral("Name is invalid. Can't have 2 consecutive underscores."), kTopicCreate,
                      name);
    return std::nullopt;
}

bool isDefinitionName(const TypeTables &tables, const QString &name)
{
    for (std::size_t i = 1; i < tables.AOIDefns.size(); ++i)
        if (!tables.AOIDefns[i][defnfield::Name].isEmpty()
            && tables.AOIDefns[i][defnfield::Name].compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isDataTypeName(const TypeTables &tables, const QString &name)
{
    for (const UDTRow &row : tables.UDTData)
        if (!row[udtfield::Name].isEmpty() && row[udtfield::Name].compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString baseOf(const QString &type)
{
    const qsizetype bracket = type.indexOf(u'[');
    return (bracket < 0 ? type : type.left(bracket)).trimmed();
}

enum class Dims { None, Invalid, NotWhole, TooLarge, Fine };

// A number as the student may write one: outer blanks, a sign, digits with
// at most one decimal point.
bool readsAsNumber(const QString &part)
{
    const QString t = part.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool digit = false, point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            digit = true;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// The subscript of a type text: one to three whole numbers between the
// first "[" and a closing "]" that ends the text. A number written with a
// blank, a sign or a decimal point ("DINT[ 3]", "DINT[-3]", "DINT[3.5]")
// is a number still, NotWhole: the characters it is written with are its
// fault, and the character rule names them.
Dims dimensionsOf(const QString &text)
{
    const qsizetype open = text.indexOf(u'['), close = text.indexOf(u']');
    if (open < 0 && close < 0)
        return Dims::None;
    if (open < 0 || close < 0 || close < open || close != text.size() - 1)
        return Dims::Invalid;
    const QStringList parts = text.mid(open + 1, close - open - 1).split(u',');
    if (parts.size() > kMaxDimensions)
        return Dims::Invalid;
    for (const QString &part : parts)
        if (!readsAsNumber(part))
            return Dims::Invalid;
    for (const QString &part : parts)
        if (!allIn(part, QStringLiteral("0123456789")))
            return Dims::NotWhole;
    bool tooLarge = false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        const QString digits = part.size() > 6 ? QString::number(kMaxInstructionArrayElements + 1) : part;
        const int n = digits.toInt();
        if (n < 1)
            return Dims::Invalid;
        if (i == 0)
            tooLarge = n > kMaxDimension;
        else if (std::size_t(n) > kMaxInstructionArrayElements)
            return Dims::Invalid; // no size an array is given
    }
    return tooLarge ? Dims::TooLarge : Dims::Fine;
}

// The rules both type checks share around their own step; accepted with
// the text in the catalogue's spelling.
CheckResult checkType(const TypeTables &tables, const QString &typeText, const TypeCheckRow &row, bool parameter)
{
    const QString failedType = QStringLiteral("Failed to set tag ") + row.memberName + QStringLiteral(" data type. ");
    const QString badDims = failedType
                            + QStringLiteral("Name, size, or format of dimensions specified for this tag or type is invalid.");
    // A lone bracket says which one is missing, before the name is looked
    // up: "DINT3]" is a DINT whose "[" was left out, not an unknown type.
    const bool opens = typeText.contains(u'['), closes = typeText.contains(u']');
    if (opens != closes)
        return refuse(badDims + (opens ? QStringLiteral(" Need closing bracket.") : QStringLiteral(" Need opening bracket.")),
                      kTopicType);
    const QString base = baseOf(typeText);
    const QStringList catalog = DataTypeCatalog(tables);
    const std::optional<QString> spelling = catalogSpelling(catalog, base);
    if (!spelling)
        return refuse(failedType + QStringLiteral("Data type could not be found."), kTopicType);
    // An InOut refers to a tag its call passes and holds no data, so one of
    // the instruction's own type is no recursion (the open takes it too).
    if (!(parameter && row.usage == u"InOut") && typeReachesDefinition(tables, *spelling, row.definitionName))
        return refuse(QStringLiteral("Failed to create a new tag.\r\nTag cannot be created with data type that directly "
                                     "or indirectly references itself. Recursion is not allowed."),
                      kTopicType);
    if (parameter && row.parametersShown && (row.usage == u"Input" || row.usage == u"Output")) {
        static const QStringList kPlain{QStringLiteral("BOOL"), QStringLiteral("SINT"), QStringLiteral("INT"),
                                        QStringLiteral("DINT"), QStringLiteral("REAL")};
        if (!kPlain.contains(*spelling))
            return refuse(failedType
                              + QStringLiteral("Input or Output parameter must be BOOL, SINT, INT, DINT, or REAL data type."),
                          kTopicType);
        // A call passes one value to an Input or Output: the rewrite of the
        // member dialogs refuses an array there too.
        if (typeText.contains(u'['))
            return refuse(failedType
                              + QStringLiteral("Input or Output parameter must be BOOL, SINT, INT, DINT, or REAL data "
                                               "type with no dimensions."),
                          kTopicType);
    }
    const Dims dims = dimensionsOf(typeText);
    if (dims == Dims::Invalid)
        return refuse(badDims, kTopicType);
    if (!firstIn(typeText, kFirstChars))
        return refuse(kCreate + QStringLiteral("Name is invalid. First character must be letter or underscore."),
                      kTopicCreate);
    if (!allIn(typeText, kTypeChars))
        return refuse(kCreate + QStringLiteral("Name is invalid. Only letters, numbers, and underscores."), kTopicCreate);
    if (base.endsWith(u'_'))
        return refuse(kCreate + QStringLiteral("Name is invalid. Can't end with an underscore."), kTopicCreate);
    if (typeText.contains(QStringLiteral("__")))
        return refuse(kCreate + QStringLiteral("Name is invalid. Can't have 2 consecutive underscores."), kTopicCreate);
    if (dims == Dims::NotWhole) // a number the character rule let through: none is
        return refuse(badDims, kTopicType);
    if (dims == Dims::TooLarge)
        return refuse(QStringLiteral("Error in member. Syntax error in Data Type. 128 max."), kTopicCreate);
    return accept(*spelling + typeText.mid(base.size()));
}

// Hexadecimal, octal or binary digits with "_" groups, nothing else.
bool radixDigitsOnly(QStringView digits, int radix)
{
    if (digits.isEmpty())
        return false;
    bool any = false;
    for (QChar c : digits) {
        if (c == u'_')
            continue;
        const int d = c.isDigit() ? c.digitValue() : (c.toUpper() >= u'A' && c.toUpper() <= u'F' ? c.toUpper().unicode() - u'A' + 10 : -1);
        if (d < 0 || d >= radix)
            return false;
        any = true;
    }
    return any;
}

enum class DefaultRead { Fits, NoValue, Overflow, NotBoolText };

// A default read in the type: a decimal value must lie in the type's
// range; a radix literal is a bit pattern of the type's width, read as
// two's complement.
DefaultRead readDefault(const QString &text, AtomicType type)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return DefaultRead::Fits; // an empty default stands for 0
    const ReadValue read = readValueText(t, ReadRules{});
    if (!read.isNumber())
        return DefaultRead::NoValue;
    // A BOOL written in decimal is 0 or 1 itself: "01" or "1.0" would be
    // stored as typed beside a value shown as 1.
    if (read.form == ValueForm::Decimal && type == AtomicType::Bool && t != u"0" && t != u"1")
        return read.value == 0 || read.value == 1 ? DefaultRead::NotBoolText : DefaultRead::Overflow;
    if (read.form == ValueForm::Decimal)
        return inTypeRange(read.value, type) && (type != AtomicType::Bool || read.value >= 0) ? DefaultRead::Fits
                                                                                               : DefaultRead::Overflow;
    const int radix = read.form == ValueForm::Hex ? 16 : read.form == ValueForm::Octal ? 8 : 2;
    const int prefix = radix == 16 ? 3 : 2;
    if (!radixDigitsOnly(QStringView(t).mid(prefix), radix))
        return DefaultRead::NoValue;
    // The pattern's own value, before any 32-bit fold of the shared reader.
    double pattern = 0;
    for (QChar c : QStringView(t).mid(prefix)) {
        if (c == u'_')
            continue;
        const int d = c.isDigit() ? c.digitValue() : c.toUpper().unicode() - u'A' + 10;
        pattern = pattern * radix + d;
    }
    if (type == AtomicType::Bool)
        return pattern <= 1 ? DefaultRead::Fits : DefaultRead::Overflow;
    const double modulus = std::ldexp(1.0, radixWidth(type));
    if (pattern >= modulus)
        return DefaultRead::Overflow;
    return inTypeRange(foldOnce(pattern, type), type) ? DefaultRead::Fits : DefaultRead::Overflow;
}

CheckResult checkDefault(const QString &memberName, const QString &typeCell, const QString &defaultText)
{
    const QString failed = QStringLiteral("Failed to set parameter ") + memberName + QStringLiteral(" default value. ");
    const AtomicType type = atomicTypeOf(typeCell);
    if (!isIntegerType(type) && typeCell != u"REAL")
        return accept(defaultText);
    if (typeCell == u"REAL") {
        const QString t = defaultText.trimmed();
        if (!t.isEmpty() && !readValueText(t, ReadRules{}).isNumber())
            return refuse(failed + QStringLiteral("The value is not a number."), kTopicType);
        // A number no REAL holds would be saved as typed and read back as
        // 0 by the next open: it is refused here, with the open's reason.
        if (!t.isEmpty())
            if (const TypedValue real = readTypedValue(t, ValueHolder::of(QStringLiteral("REAL")));
                real.refusal == TypedRefusal::RealOverflow || real.refusal == TypedRefusal::RealTooSmall)
                return refuse(failed + real.reason, kTopicType);
        return accept(defaultText);
    }
    switch (readDefault(defaultText, type)) {
    case DefaultRead::NoValue: return refuse(failed + QStringLiteral("The value is not a number."), kTopicType);
    case DefaultRead::Overflow: return refuse(failed + QStringLiteral("Signed value overflow."), kTopicType);
    case DefaultRead::NotBoolText: return refuse(failed + QStringLiteral("A BOOL value is written 0 or 1."), kTopicType);
    case DefaultRead::Fits: break;
    }
    return accept(defaultText);
}

} // namespace

CheckResult CheckAOIName(const TypeTables &tables, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return refuse(kCreate + QStringLiteral("Name is invalid."), kTopicCreate, trimmed);
    if (isDefinitionName(tables, trimmed))
        return refuse(QStringLiteral("Failed to create instruction '") + trimmed
                          + QStringLiteral("'. The name must be a unique instruction or data type name."),
                      kTopicInstruction, trimmed);
    if (auto broken = brokenNameRule(trimmed))
        return *broken;
    return accept(trimmed);
}

CheckResult CheckGeneralTab(const TypeTables &tables, const QString &nameBox, const QString &storedName)
{
    const QString name = nameBox.trimmed();
    if (name.isEmpty())
        return refuse(kCreate + QStringLiteral("Name is invalid."), kTopicCreate, name);
    if (auto broken = brokenNameRule(name))
        return *broken;
    if (name.compare(storedName, Qt::CaseInsensitive) != 0 && isDefinitionName(tables, name))
        return refuse(QStringLiteral("Failed to modify the instruction. An Add-On Instruction by the same name already "
                                     "exists, which would collide with the Instruction's Add-On-Defined Data Type"),
                      kTopicCreate, name);
    if (isDataTypeName(tables, name))
        return refuse(QStringLiteral("Failed to modify the instruction. A User-Defined Data Type by the same name "
                                     "already exists, which would collide with the Instruction's Add-On-Defined Data "
                                     "Type"),
                      kTopicCreate, name);
    return accept(name);
}

std::optional<CheckResult> CheckParNameLength(const QString &name)
{
    // The project file and the tag lists hold names of at most 40
    // characters; a longer member would leave a project no save can keep.
    if (breaksFormRule(name, NameRule::TooLong))
        return refuse(QStringLiteral("Failed to set tag name. ") + nameRuleText(NameRule::TooLong, QString()),
                      kTopicRename, name);
    return std::nullopt;
}

CheckResult CheckParName(const QString &name, bool adding, const QStringList &otherNames)
{
    const QString trimmed = name.trimmed();
    const QString invalid = kCreate + QStringLiteral("Name is invalid.");
    if (adding) {
        if (trimmed.isEmpty())
            return refuse(kCreate + QStringLiteral("Tag name is empty."), kTopicCreate, trimmed);
        if (!firstIn(trimmed, kFirstChars))
            return refuse(kCreate + QStringLiteral("Name is invalid. First character."), kTopicCreate, trimmed);
    } else if (!firstIn(trimmed, kFirstChars)) {
        return refuse(QStringLiteral("Failed to set tag name. Name is invalid."), kTopicRename, trimmed);
    }
    // A character no name holds is told as such: the cell keeps it as typed.
    if (!allIn(trimmed, kNameChars))
        return refuse(invalid + QStringLiteral(" Only letters, numbers, and underscores."), kTopicCreate, trimmed);
    if (trimmed.endsWith(u'_'))
        return refuse(invalid, kTopicRename, trimmed);
    if (trimmed.contains(QStringLiteral("__")))
        return refuse(invalid, kTopicCreate, trimmed);
    if (auto tooLong = CheckParNameLength(trimmed))
        return *tooLong;
    for (const QString &other : otherNames)
        if (other.trimmed().compare(trimmed, Qt::CaseInsensitive) == 0)
            return refuse(QStringLiteral("Error in member. The member name was used on more than one member."),
                          kTopicCreate, trimmed);
    return accept(trimmed);
}

CheckResult CheckDataTypePar(const TypeTables &tables, const QString &typeText, const TypeCheckRow &row)
{
    return checkType(tables, typeText, row, true);
}

CheckResult CheckDataTypeLT(const TypeTables &tables, const QString &typeText, const TypeCheckRow &row)
{
    return checkType(tables, typeText, row, false);
}

CheckResult CheckDefaultPar(const QString &memberName, const QString &usage, const QString &typeCell,
                            const QString &defaultText)
{
    if (usage != u"Input" && usage != u"Output")
        return accept(defaultText);
    return checkDefault(memberName, typeCell, defaultText);
}

CheckResult CheckDefaultLT(const QString &memberName, const QString &typeCell, const QString &defaultText)
{
    return checkDefault(memberName, typeCell, defaultText);
}

bool typeReachesDefinition(const TypeTables &tables, const QString &type, const QString &definition)
{
    const QString target = definition.trimmed().toUpper();
    if (target.isEmpty())
        return false;
    // The types each type holds, by upper-case name: data type members,
    // parameters that hold their data (InOut ones refer to data held
    // elsewhere) and local tags, as the size calculators walk them.
    QHash<QString, QStringList> holds;
    const std::vector<QString> keys = tables.UDTData.carriedKeys();
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (tables.UDTData[i][udtfield::Name].isEmpty() && !keys[i].isEmpty())
            holds[keys[i].toUpper()].append(baseOf(tables.UDTData[i][udtfield::DataType]).toUpper());
    for (std::size_t i = 1; i < tables.AOIPars.dataEnd(); ++i)
        if (tables.AOIPars[i][parfield::Usage] != u"InOut")
            holds[tables.AOIPars[i][parfield::Owner].toUpper()].append(
                baseOf(tables.AOIPars[i][parfield::DataType]).toUpper());
    for (std::size_t i = 1; i < tables.AOITags.dataEnd(); ++i)
        if (!tables.AOITags[i][aoitagfield::Owner].isEmpty())
            holds[tables.AOITags[i][aoitagfield::Owner].toUpper()].append(
                baseOf(tables.AOITags[i][aoitagfield::DataType]).toUpper());

    QStringList todo{baseOf(type).toUpper()};
    QSet<QString> seen;
    while (!todo.isEmpty()) {
        const QString t = todo.takeLast();
        if (t == target)
            return true;
        if (seen.contains(t))
            continue;
        seen.insert(t);
        todo.append(holds.value(t));
    }
    return false;
}

QString localTagRefusal(const TypeTables &tables, const QString &name, const QString &dataType)
{
    const auto letter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (name.isEmpty() || !(letter(name[0]) || name[0] == u'_'))
        return QStringLiteral("Name is invalid.");
    for (QChar c : name)
        if (!letter(c) && !digit(c) && c != u'_')
            return QStringLiteral("Name is invalid. Only letters, numbers, and underscores.");
    if (name.endsWith(u'_'))
        return QStringLiteral("Name is invalid. Can't end with an underscore.");
    if (name.contains(QStringLiteral("__")))
        return QStringLiteral("Name is invalid. Can't have 2 consecutive underscores.");
    if (dataType.contains(u',') && dataType.contains(u'['))
        return QStringLiteral("Number, size, or format of dimensions specified for this tag or type is invalid.");
    for (std::size_t i = 1; i < tables.AOIDefns.size(); ++i)
        if (!tables.AOIDefns[i][defnfield::Name].isEmpty()
            && tables.AOIDefns[i][defnfield::Name].compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("The name must be a unique instruction or data type name.");
    return {};
}

} // namespace varnholt::aoi
