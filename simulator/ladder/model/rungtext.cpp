/*
 * Converts rungs between their text form, such as XIC(a)OTE(b);, and the list of elements held in
 * the grid, such as XIC,a. Both directions meet in one token list: SplitRung compacts and
 * tokenizes text, JoinElements makes tokens from elements, and splitTokens checks the branches and
 * lays out the result for either. Renames take a separate path, in which walkInstructions reports
 * positions in the untouched text and applyEdits replaces them. The remaining functions take
 * single elements and operands apart or check them.
 */
#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/instructionset/mnemonics.h"

#include <algorithm>

namespace varnholt {

namespace {

// Stands in for an instruction on an empty rung, so that such a rung still yields one element.
const QString kEmptyRungMnemonic = QStringLiteral("ZQH");

// Drops blanks, keeping one where two name characters would otherwise join,
// so "A AND B" stays three words while "Level + Offset" closes up.
QString compactBlanks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const int n = int(text.size());
    for (int i = 0; i < n;) {
        if (!text[i].isSpace()) {
            out += text[i++];
            continue;
        }
        int j = i;
        while (j < n && text[j].isSpace())
            ++j;
        // Blanks at the start or end of the text fail this test and vanish: " XIC( a ) ;" becomes
        // "XIC(a);".
        if (!out.isEmpty() && j < n && isTagNameChar(out.back()) && isTagNameChar(text[j]))
            out += u' ';
        i = j;
    }
    return out;
}

// One token of a rung: an instruction with its operand list, or a branch mark.
struct Token {
    BranchMark mark = BranchMark::None;
    QStringView mnemonic; // views into the text or elements being split
    QStringView operands;
};

// Index of the ")" that closes the "(" at open, or -1.
int matchingParen(const QString &text, int open)
{
    // The character at open must itself be the parenthesis, as it brings the depth to 1. In
    // CPT(a,(b+c)*2) with open at 3, the inner pair goes to 2 and back, and 13 is returned.
    int depth = 0;
    for (int i = open; i < int(text.size()); ++i) {
        if (text[i] == u'(')
            ++depth;
        else if (text[i] == u')' && --depth == 0)
            return i;
    }
    return -1;
}

bool isStructural(QChar c)
{
    return c == u'[' || c == u',' || c == u']' || c == u'(' || c == u')' || c == u';';
}

// Tokens of a compacted rung text; false when the text does not follow the
// rung syntax. Anything after a ";" must be blank.
bool tokenize(const QString &text, std::vector<Token> &tokens)
{
    const int n = int(text.size());
    for (int i = 0; i < n;) {
        const QChar c = text[i];
        if (c == u'[' || c == u',' || c == u']') {
            tokens.push_back({c == u'[' ? BranchMark::Start : c == u',' ? BranchMark::Leg : BranchMark::End, {}, {}});
            ++i;
        } else if (c == u';') {
            // Valid only as the last character. A text without any ";" is accepted too, as the
            // loop then simply runs out.
            return i == n - 1;
        } else if (c == u' ') {
            ++i;
        } else if (c == u'(' || c == u')') {
            return false;
        } else {
            // An instruction name runs up to the next structural character, which has to be "("; a
            // bare word makes the text malformed.
            int j = i;
            while (j < n && !isStructural(text[j]))
                ++j;
            if (j >= n || text[j] != u'(')
                return false;
            const int close = matchingParen(text, j);
            if (close < 0)
                return false;
            // The operand list is taken whole, so commas and square brackets inside the
            // parentheses never become branch marks. [XIC(a),XIO(b)]OTE(c); yields start, XIC,
            // leg, XIO, end, OTE.
            tokens.push_back({BranchMark::None, QStringView(text).mid(i, j - i).trimmed(),
                              QStringView(text).mid(j + 1, close - j - 1)});
            i = close + 1;
        }
    }
    return true;
}

// Checks the branch structure and counts the legs of every branch, in the
// order of their starts; false on a stray "," or "]" or an unclosed "[".
bool countLegs(const std::vector<Token> &tokens, std::vector<int> &legs)
{
    // A stack of indices into legs: a comma belongs to the innermost open branch. For
    // [A(),[B(),C()],D()] the counts are {3, 2}, the outer branch first because it starts first.
    std::vector<std::size_t> open;
    for (const Token &t : tokens) {
        switch (t.mark) {
        case BranchMark::Start:
            open.push_back(legs.size());
            legs.push_back(1);
            break;
        case BranchMark::Leg:
            if (open.empty())
                return false;
            ++legs[open.back()];
            break;
        case BranchMark::End:
            if (open.empty())
                return false;
            open.pop_back();
            break;
        case BranchMark::None:
            break;
        }
    }
    return open.empty();
}

// An instruction as rung text, "XIC(a)", or as an element, "XIC,a".
QString instructionText(const Token &t, bool asElement = false)
{
    QString out;
    out.reserve(t.mnemonic.size() + t.operands.size() + 2);
    out += t.mnemonic;
    // The separator is written even without operands, giving "NOP," as an element and "NOP()" as
    // text.
    out += asElement ? u',' : u'(';
    out += t.operands;
    if (!asElement)
        out += u')';
    return out;
}

QString plainText(const std::vector<Token> &tokens)
{
    // Writes the tokens back without nesting any legs, so a rung refused for its branches still
    // returns readable text.
    QString out;
    for (const Token &t : tokens) {
        switch (t.mark) {
        case BranchMark::Start: out += u'['; break;
        case BranchMark::Leg: out += u','; break;
        case BranchMark::End: out += u']'; break;
        case BranchMark::None: out += instructionText(t); break;
        }
    }
    return out + u';';
}

// Writes the elements and the text of well-formed tokens, with every branch
// of k >= 3 legs held as [L1,[L2,[...[Lk-1,Lk]...]]]: after each "," but the
// last of such a branch a nested "[" opens, and its "]" closes them all.
SplitResult layOut(const std::vector<Token> &tokens, const std::vector<int> &legs, bool withText)
{
    SplitResult result;
    // Counts the branches after nesting: five legs become four branches, while a branch with a
    // single leg still counts as one. The limit is tested before any element is built, so a
    // refused rung has no elements.
    for (int k : legs)
        result.branchCount += std::max(1, k - 1);
    if (result.branchCount > kMostBranchesPerRung) {
        result.fault = SplitFault::TooManyBranches;
        result.text = plainText(tokens);
        return result;
    }

    struct Open {
        int legs;
        int commas = 0;
    };
    std::vector<Open> open;
    // The leg counts were stored in the order of the branch starts, so a running index pairs each
    // start with its own count.
    std::size_t nextBranch = 0;
    int depth = 0;
    // Writes the depth as it stands at the call. A start therefore raises the depth first and an
    // end lowers it afterwards, which gives the start, leg and end of one branch the same number.
    auto mark = [&](const char *mnemonic, QChar textMark) {
        result.elements.push_back(QLatin1String(mnemonic) + QString::number(depth));
        if (withText)
            result.text += textMark;
    };
    for (const Token &t : tokens) {
        switch (t.mark) {
        case BranchMark::Start:
            open.push_back({legs[nextBranch++]});
            ++depth;
            mark("BST,", u'[');
            break;
        case BranchMark::Leg: {
            Open &b = open.back();
            ++b.commas;
            mark("NXB,", u',');
            // With three legs, [A(),B(),C()] gives BST,1 A, NXB,1 BST,2 B, NXB,2 C, BND,2 BND,1
            // and the text [A(),[B(),C()]]; in which no branch has more than two legs. Laying that
            // result out again changes nothing.
            if (b.commas < b.legs - 1) {
                ++depth;
                mark("BST,", u'[');
            }
            break;
        }
        case BranchMark::End: {
            // One end for the branch itself and one for each nested start added at its commas;
            // three legs need two. The count is read before the entry is popped.
            const int closes = std::max(1, open.back().legs - 1);
            open.pop_back();
            for (int c = 0; c < closes; ++c) {
                mark("BND,", u']');
                --depth;
            }
            break;
        }
        case BranchMark::None:
            result.elements.push_back(instructionText(t, true));
            if (withText)
                result.text += instructionText(t);
            break;
        }
    }
    if (withText)
        result.text += u';';
    return result;
}

SplitResult splitTokens(const std::vector<Token> &tokens, bool withText)
{
    std::vector<int> legs;
    // Has to succeed before layOut, which takes the innermost open branch and the next leg count
    // without checking that they exist.
    if (!countLegs(tokens, legs)) {
        SplitResult result;
        result.fault = SplitFault::Malformed;
        result.text = plainText(tokens);
        return result;
    }
    return layOut(tokens, legs, withText);
}

} // namespace

// For a well-formed rung the result's text is filled only when withText is set; a fault fills it
// either way.
SplitResult SplitRung(const QString &rungText, bool withText)
{
    QString text = compactBlanks(rungText);
    if (text.isEmpty() || text == u";")
        text = kEmptyRungMnemonic + QStringLiteral("();");
    // The tokens are views into the local compacted text, which must stay alive and unchanged
    // until splitTokens has copied them into the result.
    std::vector<Token> tokens;
    if (!tokenize(text, tokens)) {
        SplitResult result;
        result.fault = SplitFault::Malformed;
        // Returns the text as it was passed in, blanks included, not the compacted copy.
        result.text = rungText;
        return result;
    }
    return splitTokens(tokens, withText);
}

SplitResult JoinElements(const QStringList &elements)
{
    std::vector<Token> tokens;
    for (const QString &element : elements) {
        // Empty cells and the END marker carry no rung text.
        if (element.isEmpty() || element == u"END")
            continue;
        // The depth number in a mark is dropped and layOut numbers the branches anew, so elements
        // moved from another place may bring outdated numbers.
        const BranchMark mark = branchMark(element);
        if (mark != BranchMark::None) {
            tokens.push_back({mark, {}, {}});
            continue;
        }
        const qsizetype comma = element.indexOf(u',');
        const QStringView mnemonic = comma < 0 ? QStringView(element) : QStringView(element).left(comma);
        const QStringView operands = comma < 0 ? QStringView() : QStringView(element).mid(comma + 1);
        // Operands left behind a mnemonic that takes none are discarded here.
        tokens.push_back({BranchMark::None, mnemonic, IsItNoOperand(mnemonic.toString()) ? QStringView() : operands});
    }
    if (tokens.empty())
        tokens.push_back({BranchMark::None, kEmptyRungMnemonic, {}});
    SplitResult result = splitTokens(tokens, true);
    // A last instruction without operands drops its comma ("NOP", "ZQH"); an
    // empty last operand ("XIC,a,") is an operand and stays.
    if (result.fault == SplitFault::None && !result.elements.isEmpty()) {
        QString &last = result.elements.back();
        if (last.endsWith(u',') && last.indexOf(u',') == last.size() - 1)
            last.chop(1);
    }
    return result;
}

bool isTagNameChar(QChar c)
{
    // Accepts letters and digits of any script, not just ASCII.
    return c.isLetterOrNumber() || c == u'_';
}

bool IsItNoOperand(const QString &mnemonic)
{
    return hasTrait(mnemonic, MnemonicTrait::NoOperand);
}

bool IsItOneOperand(const QString &mnemonic)
{
    return hasTrait(mnemonic, MnemonicTrait::OneOperand);
}

// Counts c into the round and square brackets left open; false once either
// closes more than was opened, which no operand of a rung text may do.
namespace {

bool countBracket(QChar c, int &round, int &square)
{
    round += c == u'(' ? 1 : c == u')' ? -1 : 0;
    square += c == u'[' ? 1 : c == u']' ? -1 : 0;
    return round >= 0 && square >= 0;
}

} // namespace

bool fitsAsExpressionOperand(const QString &text)
{
    int round = 0, square = 0;
    for (const QChar c : text) {
        // A comma is refused even inside brackets, so Arr[1,2] fails here though isOneOperand
        // accepts it. Checking after each character also rejects "a)(b", whose totals would
        // balance at the end.
        if (c == u',' || c == u';' || !countBracket(c, round, square))
            return false;
    }
    // An empty text passes.
    return round == 0 && square == 0;
}

bool isOneOperand(const QString &text)
{
    if (text.isEmpty())
        return false;
    int round = 0, square = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Characters outside the basic plane take two QChars, and neither half counts as printable
        // alone. A valid pair is judged as one code point and skipped together; a lone half falls
        // through to the test below and is refused.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            if (!QChar::isPrint(QChar::surrogateToUcs4(c, text[i + 1])))
                return false;
            ++i;
            continue;
        }
        // A comma is allowed only within square brackets: Arr[1,2] is one operand, a,b is not.
        if ((!c.isPrint() && c != u' ') || c == u';' || (c == u',' && square == 0))
            return false;
        if (!countBracket(c, round, square))
            return false;
    }
    return round == 0 && square == 0;
}

bool isInstructionName(const QString &text)
{
    // The ASCII limit narrows isTagNameChar to plain letters, digits and the underscore. A leading
    // digit is accepted.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80 && isTagNameChar(c); });
}

QString NormalisedElement(const QString &element)
{
    const qsizetype comma = element.indexOf(u',');
    if (comma < 0 || !IsItOneOperand(element.left(comma)))
        return element;
    // Cuts the element at the comma that ends its first operand, ignoring commas inside an index.
    // If M takes one operand, M,Arr[1,2],b becomes M,Arr[1,2].
    int brackets = 0;
    for (qsizetype i = comma + 2; i < element.size(); ++i) {
        const QChar c = element[i];
        if (c == u'[')
            ++brackets;
        else if (c == u']' && brackets > 0)
            --brackets;
        else if (c == u',' && brackets == 0)
            return element.left(i);
    }
    return element;
}

QString elementMnemonic(const QString &element)
{
    const qsizetype comma = element.indexOf(u',');
    // An element without a comma is all mnemonic, as JoinElements leaves a last instruction
    // without operands.
    return comma < 0 ? element : element.left(comma);
}

QString elementOperandList(const QString &element)
{
    const qsizetype comma = element.indexOf(u',');
    return comma < 0 ? QString() : element.mid(comma + 1);
}

QStringList splitOperands(const QString &operandList)
{
    QStringList operands;
    if (operandList.isEmpty())
        return operands;
    // A comma separates only outside all brackets, so Dest,Arr[i,j],f(y,z) gives three operands.
    // Surplus closing brackets are ignored and do not take the depth below zero, which would hide
    // later commas.
    int brackets = 0;
    int parens = 0;
    int start = 0;
    for (int i = 0; i < int(operandList.size()); ++i) {
        const QChar c = operandList[i];
        if (c == u'[')
            ++brackets;
        else if (c == u']' && brackets > 0)
            --brackets;
        else if (c == u'(')
            ++parens;
        else if (c == u')' && parens > 0)
            --parens;
        else if (c == u',' && brackets == 0 && parens == 0) {
            operands << operandList.mid(start, i - start);
            start = i + 1;
        }
    }
    // The rest is added even when empty: "a," gives two operands, the second empty. Only an empty
    // list gives none.
    operands << operandList.mid(start);
    return operands;
}

QString joinElement(const QString &mnemonic, const QStringList &operands)
{
    // The comma stays even without operands, so splitting the result gives the same mnemonic and
    // an empty operand list.
    return operands.isEmpty() ? mnemonic + u',' : mnemonic + u',' + operands.join(u',');
}

BranchMark branchMark(const QString &element)
{
    // The marks of a newly placed branch are matched as whole elements, before the mnemonic is
    // looked at; laid-out marks such as BST,2 are recognised by mnemonic alone.
    if (element == kNewBranchStart)
        return BranchMark::Start;
    if (element == kNewBranchLeg)
        return BranchMark::Leg;
    if (element == kNewBranchEnd)
        return BranchMark::End;
    const QString mnemonic = elementMnemonic(element);
    if (mnemonic == u"BST")
        return BranchMark::Start;
    if (mnemonic == u"NXB")
        return BranchMark::Leg;
    if (mnemonic == u"BND")
        return BranchMark::End;
    return BranchMark::None;
}

std::vector<TextInstruction> walkInstructions(const QString &rungText)
{
    // Works on the text as stored, blanks included, because its positions are meant for applyEdits
    // on that same text. It is more lenient than tokenize: a word without parentheses is skipped,
    // and an unclosed parenthesis ends the walk with the instructions found so far.
    std::vector<TextInstruction> found;
    const int n = int(rungText.size());
    for (int i = 0; i < n;) {
        const QChar c = rungText[i];
        if (c == u'[' || c == u',' || c == u']' || c == u';' || c == u')' || c.isSpace()) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && !isStructural(rungText[j]))
            ++j;
        if (j >= n || rungText[j] != u'(') {
            i = j;
            continue;
        }
        const int close = matchingParen(rungText, j);
        if (close < 0)
            break;
        TextInstruction instr;
        instr.mnemonicStart = i;
        instr.mnemonicLength = j - i;
        // Blanks between the name and its parenthesis are left out of the length, so a comparison
        // with a bare mnemonic succeeds.
        while (instr.mnemonicLength > 0 && rungText[instr.mnemonicStart + instr.mnemonicLength - 1].isSpace())
            --instr.mnemonicLength;
        // Tracks where each operand begins in the full text. In TON(T1, 5) the first is {4, 2};
        // adding its size and the comma gives 7, and one leading blank makes the second {8, 1}. An
        // operand of blanks alone has length 0.
        int start = j + 1;
        for (const QString &operand : splitOperands(rungText.mid(j + 1, close - j - 1))) {
            int lead = 0;
            while (lead < int(operand.size()) && operand[lead].isSpace())
                ++lead;
            const int length = int(operand.trimmed().size());
            instr.operands.push_back({start + lead, length});
            start += int(operand.size()) + 1;
        }
        found.push_back(std::move(instr));
        i = close + 1;
    }
    return found;
}

QString applyEdits(QString text, std::vector<TextEdit> edits)
{
    // Replacing from the right leaves the positions further left valid even when lengths change.
    // In ab,cd the edit at 3 is made before the one at 0. The edits must not overlap.
    std::sort(edits.begin(), edits.end(), [](const TextEdit &a, const TextEdit &b) { return a.start > b.start; });
    for (const TextEdit &e : edits)
        text.replace(e.start, e.length, e.text);
    return text;
}

} // namespace varnholt
