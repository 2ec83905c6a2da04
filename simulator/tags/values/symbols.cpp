/*
 * Rewrites tag paths through an alias table that the caller passes in. SetSymbol brings a base
 * into the chassis spelling before storing it, and FindBaseTag does so again when it reads one.
 * FindBaseTag makes a single substitution, whereas AliasWalk makes one rewrite per next() call and
 * the caller feeds each result back in until it gets nullopt. A walk carries its marks, visited
 * texts and step count from call to call, so each new starting text needs a fresh AliasWalk, and
 * the table must outlive it.
 */
#include "simulator/state/simulator.h"
#include "simulator/tags/values/symbols.h"

#include "simulator/tags/values/valuetexts.h"

#include <algorithm>
#include <array>

namespace varnholt {

using namespace values;

void SetSymbol(SymbolTable &symbols, QString &theAlias, const QString &aliasTagname, const BaseTagFinder &findBaseTagC)
{
    QString base;
    // The finder is asked before the scope mark is cut, so it still sees a "(C)" in the target; an
    // empty answer falls back to the target itself.
    if (!theAlias.isEmpty() && !aliasTagname.isEmpty() && findBaseTagC)
        base = findBaseTagC(theAlias);
    if (base.isEmpty())
        base = theAlias;
    cutScopeMark(theAlias);
    cutScopeMark(base);
    base = localIOSpelling(base);
    if (theAlias.isEmpty() || aliasTagname.isEmpty())
        return;
    const std::vector<int> &same = symbols.byAlias(aliasTagname);
    // Re-pointing the existing entry keeps a second one of the same name out of the table, where a
    // search that takes the first match would not reach it.
    if (!same.empty())
        symbols.setBase(same.front(), base);
    else
        symbols.append(aliasTagname, base);
}

QString localIOSpelling(const QString &path)
{
    // Local:<slot>:<I|O|C>.<member> and whatever follows (a bit, "(C)").
    static const QLatin1StringView kMembers[] = {QLatin1StringView("Data"), QLatin1StringView("Ch0Data"),
                                                 QLatin1StringView("Ch1Data"), QLatin1StringView("Ch2Data"),
                                                 QLatin1StringView("Ch3Data")};
    const QLatin1StringView local("Local:");
    if (!path.startsWith(local, Qt::CaseInsensitive))
        return path;
    // For "local:1:i.data.3" the slot scan stops at 7, the kind is the "i" at 8 and the member
    // spans 10 to 14, which gives "Local:1:I.Data" with ".3" carried over untouched.
    qsizetype at = local.size();
    while (at < path.size() && path[at].isDigit())
        ++at;
    // The length test has to come before the two character tests, since they read up to at + 2; a
    // path with no slot digits is returned as it came.
    if (at == local.size() || at + 2 >= path.size() || path[at] != u':' || path[at + 2] != u'.')
        return path;
    const QChar kind = path[at + 1].toUpper();
    if (kind != u'I' && kind != u'O' && kind != u'C')
        return path;
    const qsizetype memberAt = at + 3;
    qsizetype end = memberAt;
    while (end < path.size() && (path[end].isLetterOrNumber() || path[end] == u'_'))
        ++end;
    const QStringView member = QStringView(path).mid(memberAt, end - memberAt);
    for (const QLatin1StringView known : kMembers)
        if (member.compare(known, Qt::CaseInsensitive) == 0)
            return local + path.mid(local.size(), at - local.size()) + u':' + kind + u'.' + known + path.mid(end);
    return path;
}

namespace {

// The first entry naming text as its alias with a base to go to.
int firstAliasWithBase(const SymbolTable &symbols, const QString &text)
{
    // Entries with an empty base are passed over, so a name without a target never replaces a path
    // with nothing.
    for (int i : symbols.byAlias(text))
        if (!symbols[i].BaseTag.isEmpty())
            return i;
    return -1;
}

} // namespace

QString FindBaseTag(const SymbolTable &symbols, const QString &tag)
{
    const QString head0 = beforeFirst(tag, u'[');
    // Without an alias the head is the root and at most two members.
    QString head = head0;
    for (int i = 0; i < 2 && head.contains(u'.'); ++i)
        head = beforeLast(head, u'.');
    // The longest head ending at a "." (or at the first "[") that names an
    // alias wins, so aliases resolve at any depth below them and an
    // "Inst.Param" binding is found as a whole.
    int entry = -1;
    for (QString candidate = head0;; candidate = beforeLast(candidate, u'.')) {
        QString probe = candidate;
        // A mark at the end of the candidate is ignored for the lookup, but a candidate with the
        // mark further in is skipped: "T(C).PRE" is not looked up, then "T(C)" is tried as "T".
        if (probe.endsWith(kControllerMark))
            probe.chop(3);
        if (!probe.contains(kControllerMark)) {
            entry = firstAliasWithBase(symbols, probe);
            if (entry >= 0) {
                head = candidate;
                break;
            }
        }
        if (!candidate.contains(u'.'))
            break;
    }
    // The rest is measured while head is still a prefix of tag, mark included; once head is
    // replaced by the base its length no longer fits. With M standing for "Local:1:I.Data", "M.3"
    // leaves ".3" and gives "Local:1:I.Data.3".
    const QString rest = tag.mid(head.size());
    const qsizetype mark = head.indexOf(kControllerMark);
    if (mark >= 0)
        head = tag.left(mark);
    if (entry >= 0)
        head = localIOSpelling(symbols[entry].BaseTag);
    QString result = head + rest;
    // The mark belongs at the end of the whole path, so without an alias for A, "A[0](C).PRE"
    // becomes "A[0].PRE(C)".
    const qsizetype moved = result.indexOf(QLatin1String("(C)."));
    if (moved >= 0)
        result = result.left(moved) + u'.' + result.mid(moved + 4) + kControllerMark;
    return result;
}

QString ListSymbols(const SymbolTable &symbols, const QString &baseOfTag, int index)
{
    // An entry that stands for another tag also gives an empty text, so an empty result does not
    // mean the listing is at its end.
    if (index < 1 || index >= symbols.spare())
        return {};
    return symbols[index].BaseTag == baseOfTag ? symbols[index].AliasName : QString();
}

// ---- the one alias walk ----------------------------------------------------

AliasWalk::AliasWalk(const SymbolTable &symbols, AliasWalkKind kind) : m_symbols(symbols), m_kind(kind) {}

namespace {

enum Rule { AliasRule, BaseRule, ElementRule, LastHeadRule, MiddleRule, FirstHeadRule, TailRule, RuleCount };

// Cuts the first and last parts: "A.B.C.D" gives "B.C". With a single dot only the first part
// goes, so "A.3" gives "3".
QString middleOf(const QString &w)
{
    QString p = afterFirst(w, u'.');
    if (p.contains(u'.'))
        p = beforeLast(p, u'.');
    return p;
}

bool isNumber(const QString &s)
{
    return numberOfText(s).has_value();
}

} // namespace

std::optional<QString> AliasWalk::next(const QString &w)
{
    const bool marks = m_kind != AliasWalkKind::Type;
    const bool dotted = w.contains(u'.');
    // Assigned before any return, so middlePart() is valid for w even when this call gives
    // nullopt.
    m_middle = dotted ? middleOf(w) : QString();
    // Far more steps than any table without a cycle needs.
    if (++m_steps > 2 * m_symbols.size() + 16) {
        // The bound catches rewrites that grow and so never repeat: with A standing for "A.x",
        // "A.y" becomes "A.x.y", then "A.x.x.y" and so on.
        m_cycle = true;
        return std::nullopt;
    }
    const auto marked = [&](int i) { return std::find(m_marked.begin(), m_marked.end(), i) != m_marked.end(); };

    std::array<int, RuleCount> at;
    at.fill(-1);
    const auto firstFree = [&](const std::vector<int> &entries, bool needBase, bool needAlias) {
        for (int i : entries) {
            if (needBase && m_symbols[i].BaseTag.isEmpty())
                continue;
            if (needAlias && m_symbols[i].AliasName.isEmpty())
                continue;
            // Without this check a Read walk would go from an alias to its base and straight back
            // through the same entry.
            if (marks && marked(i))
                continue;
            return i;
        }
        return -1;
    };
    const bool onlyBase = m_kind == AliasWalkKind::Base;
    const bool onlyAliases = m_kind == AliasWalkKind::Aliases;
    if (!onlyAliases)
        at[AliasRule] = firstFree(m_symbols.byAlias(w), true, false);
    if (marks && !onlyBase)
        at[BaseRule] = firstFree(m_symbols.byBase(w), false, true);
    const bool pathRules = !onlyBase && !onlyAliases;
    // The path rules ignore the marks, so an entry already used by the alias or base rule can
    // still rewrite a longer path.
    if (pathRules && w.contains(u'['))
        at[ElementRule] = firstAliasWithBase(m_symbols, beforeFirst(w, u'['));
    if (pathRules && dotted) {
        at[LastHeadRule] = firstAliasWithBase(m_symbols, beforeLast(w, u'.'));
        at[MiddleRule] = firstAliasWithBase(m_symbols, m_middle);
        at[FirstHeadRule] = firstAliasWithBase(m_symbols, beforeFirst(w, u'.'));
        at[TailRule] = firstAliasWithBase(m_symbols, afterLast(w, u'.'));
    }
    // The first entry in table order where any rule applies; at one entry
    // the rules are tried in their order.
    static constexpr std::array<Rule, RuleCount> kOrder = {AliasRule,  BaseRule,      ElementRule, LastHeadRule,
                                                           MiddleRule, FirstHeadRule, TailRule};
    // The type lookup tries the middle part before the head.
    static constexpr std::array<Rule, RuleCount> kTypeOrder = {AliasRule,    BaseRule,      ElementRule, MiddleRule,
                                                               LastHeadRule, FirstHeadRule, TailRule};
    int rule = -1;
    // Starting at the table size lets any real entry win. The strict comparison below gives a tie
    // to the rule tried first, but a later rule at a lower entry still beats an earlier rule at a
    // higher one.
    int entry = m_symbols.size();
    for (Rule r : m_kind == AliasWalkKind::Type ? kTypeOrder : kOrder)
        if (at[std::size_t(r)] >= 0 && at[std::size_t(r)] < entry) {
            entry = at[std::size_t(r)];
            rule = r;
        }
    // This also ends the walk when no rule applies, because entry is then the table size.
    // LookupType depends on the flag: it returns the type found so far, even an empty one, instead
    // of "DINT".
    if (m_kind == AliasWalkKind::Type && m_symbols.firstSelfEntry() < entry) {
        m_selfEnd = true;
        return std::nullopt;
    }
    if (rule < 0)
        return std::nullopt;

    const SymbolEntry &e = m_symbols[entry];
    QString out;
    switch (Rule(rule)) {
    case AliasRule:
        out = e.BaseTag;
        break;
    case BaseRule:
        // The value store visits a base's aliases under the base's own name.
        out = m_kind == AliasWalkKind::Store ? w : e.AliasName;
        break;
    case ElementRule:
        out = e.BaseTag + w.mid(w.indexOf(u'['));
        break;
    case LastHeadRule:
        out = e.BaseTag + w.mid(w.lastIndexOf(u'.'));
        break;
    case MiddleRule:
        // With M standing for "Word", "P.M.3" becomes "Word.3", while "P.M.EN" becomes just
        // "Word".
        out = isNumber(afterLast(w, u'.')) ? e.BaseTag + w.mid(w.lastIndexOf(u'.')) : e.BaseTag;
        break;
    case FirstHeadRule:
        out = e.BaseTag + w.mid(w.indexOf(u'.'));
        break;
    case TailRule:
        out = e.BaseTag;
        break;
    case RuleCount:
        break;
    }
    const bool marking = marks && (rule == AliasRule || rule == BaseRule);
    // The mark is added before the state is built, so its count tells apart equal texts reached
    // through different entries. A Store walk on a base with two aliases returns the same text
    // twice, with counts 1 and 2, and neither is taken for a cycle.
    if (marking)
        m_marked.push_back(entry);
    // A text met again with no new mark since is a cycle in the table.
    const QString state = out + QChar(0x1f) + QString::number(m_marked.size());
    if (std::find(m_seen.begin(), m_seen.end(), state) != m_seen.end()) {
        m_cycle = true;
        return std::nullopt;
    }
    m_seen.push_back(state);
    return out;
}

} // namespace varnholt
