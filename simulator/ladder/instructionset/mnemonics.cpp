#include "simulator/ladder/instructionset/mnemonics.h"

#include <array>

namespace varnholt {

namespace {

using T = MnemonicTrait;

constexpr unsigned operator|(T a, T b) { return unsigned(a) | unsigned(b); }
constexpr unsigned operator|(unsigned a, T b) { return a | unsigned(b); }

struct Entry {
    const char16_t *mnemonic;
    unsigned traits;
};

// Only mnemonics with at least one trait are listed.
constexpr unsigned kContact = T::OneOperand | T::Glyph | T::ConditionsRung;
constexpr unsigned kCoil = T::OneOperand | T::Glyph;
constexpr unsigned kNone = T::NoOperand | T::Glyph;
constexpr unsigned kBranch = T::BranchMark | T::Glyph;
constexpr unsigned kMarker = T::RungMarker | T::Glyph;
constexpr unsigned kStatus = unsigned(T::StatusOutputs);
constexpr unsigned kCompare = unsigned(T::ConditionsRung);

constexpr std::array kTable{
    Entry{u"XIC", kContact},
    Entry{u"XIO", kContact},
    Entry{u"ONS", kContact},
    Entry{u"LBL", kContact},
    Entry{u"OTE", kCoil},
    Entry{u"OTL", kCoil},
    Entry{u"OTU", kCoil},
    Entry{u"RES", kCoil},
    Entry{u"JMP", kCoil},
    Entry{u"AFI", kNone | T::ConditionsRung},
    Entry{u"MCR", kNone},
    Entry{u"NOP", kNone},
    Entry{u"TND", kNone},
    Entry{u"REF", unsigned(T::NoOperand)},
    Entry{u"BST", kBranch},
    Entry{u"NXB", kBranch},
    Entry{u"BND", kBranch},
    Entry{u"END", kMarker},
    Entry{u"ZQH", kMarker},
    Entry{u"JSR", unsigned(T::Subroutine)},
    Entry{u"SBR", T::Subroutine | T::ConditionsRung},
    Entry{u"RET", unsigned(T::Subroutine)},
    Entry{u"EQU", kCompare},
    Entry{u"NEQ", kCompare},
    Entry{u"LES", kCompare},
    Entry{u"LEQ", kCompare},
    Entry{u"GRT", kCompare},
    Entry{u"GEQ", kCompare},
    Entry{u"MEQ", kCompare},
    Entry{u"LIM", kCompare},
    Entry{u"OSR", kStatus},
    Entry{u"OSF", kStatus},
    Entry{u"CTU", kStatus},
    Entry{u"CTD", kStatus},
    Entry{u"TON", kStatus},
    Entry{u"RTO", kStatus},
    Entry{u"TOF", kStatus},
    Entry{u"FSC", kStatus},
    Entry{u"SQL", kStatus},
    Entry{u"SQC", kStatus},
    Entry{u"SQO", kStatus},
    Entry{u"AVE", kStatus},
    Entry{u"STD", kStatus},
    Entry{u"SRT", kStatus},
    Entry{u"FFL", kStatus},
    Entry{u"FFU", kStatus},
    Entry{u"LFL", kStatus},
    Entry{u"LFU", kStatus},
    Entry{u"MSO", kStatus},
    Entry{u"MSG", kStatus},
    Entry{u"MRP", kStatus},
    Entry{u"BSL", kStatus},
    Entry{u"BSR", kStatus},
};

} // namespace

bool hasTrait(QStringView mnemonic, MnemonicTrait trait)
{
    for (const Entry &e : kTable)
        if (mnemonic == QStringView(e.mnemonic))
            return (e.traits & unsigned(trait)) != 0;
    return false;
}

QString canonicalMnemonic(const QString &mnemonic)
{
    if (mnemonic == u"SWP")
        return QStringLiteral("SWPB");
    if (mnemonic == u"SIZ")
        return QStringLiteral("SIZE");
    if (mnemonic == u"DTO")
        return QStringLiteral("DTOS");
    return mnemonic;
}

} // namespace varnholt
