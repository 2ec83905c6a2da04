#pragma once
// What the fill needs of the alias set-up and of the symbol table. The
// program's writer is AliasRowsSetup (simulator/tags/aliases); AliasSetupStandIn
// below serves the tests and the acceptance read, which must write no rows.

#include "platform/db/database.h"
#include "simulator/state/simulator.h"

#include <QString>

#include <utility>
#include <vector>

namespace varnholt {

class AliasSetup {
public:
    virtual ~AliasSetup() = default;
    // Builds the rows of the alias tag aliasTagname whose target is theAlias,
    // after the level tables are filled; the scope is the state's HoldPTV.
    virtual platform::db::Status SetAliasC(const QString &theAlias, const QString &aliasTagname) = 0;
    // Records an alias and its target in the symbol table. A target holding
    // "(C)" is cut before it, in the caller's text as well.
    virtual void SetSymbol(QString &aliasFor, const QString &aliasName) = 0;
};

// For tests (the program uses AliasRowsSetup): writes no alias rows, only
// keeps what it was asked, so the fill can be tested on its own.
class AliasSetupStandIn : public AliasSetup {
public:
    struct Call {
        QString target;
        QString alias;
        QString scope;
    };

    explicit AliasSetupStandIn(const QString *scope = nullptr) : m_scope(scope) {}

    platform::db::Status SetAliasC(const QString &theAlias, const QString &aliasTagname) override
    {
        aliasCalls.push_back({theAlias, aliasTagname, m_scope ? *m_scope : QString()});
        return platform::db::Status::success();
    }

    void SetSymbol(QString &aliasFor, const QString &aliasName) override
    {
        const qsizetype c = aliasFor.indexOf(kControllerMark);
        if (c >= 0)
            aliasFor.truncate(c);
        Symbols.emplace_back(aliasName, aliasFor);
    }

    std::vector<Call> aliasCalls;
    std::vector<std::pair<QString, QString>> Symbols; // alias name, target

private:
    const QString *m_scope;
};

} // namespace varnholt
