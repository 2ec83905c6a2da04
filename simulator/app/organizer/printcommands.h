#pragma once
// The organizer's Print items: each runs one listing as a print job of its
// own on the desktop's printer, or, where the desktop has none, into a PDF
// file the student chooses. While the controller runs, every print is
// refused with one message that says why. A printer that fails shows the
// spooler message, and its job has been discarded. A routine printed, and
// an instruction's Logic with its definition, is opened in the ladder
// editor first.

#include "simulator/app/organizer/nodecommands.h"
#include "simulator/files/printing/printframe.h"

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace varnholt::printing {

using Listing = std::function<PrintResult(PrintContext &)>;

// The tag listing that stands for an organizer node: the project's for the
// controller, its tags and every program, routine and program tag folder;
// an instruction's own for the instruction, its tag folder and routines;
// none for any other node.
struct TagListingChoice {
    enum class Kind { None, Project, Instruction };
    Kind kind = Kind::None;
    QString instruction;
    bool operator==(const TagListingChoice &) const = default;
};
[[nodiscard]] TagListingChoice tagListingFor(const NodeTarget &node);

// What the toolbar's Print prints: the analysis graph window in front, else
// the tag listing of the clicked node while a tag view is shown, else the
// clicked routine's ladder pages; nothing where the node has none of these.
enum class ToolbarPrint { None, GraphWindow, TagListing, Routine };
[[nodiscard]] ToolbarPrint toolbarPrintFor(bool graphWindowInFront, bool tagViewShown,
                                           const std::optional<NodeTarget> &clicked);

// Why the toolbar's Print prints nothing for that node, told in the status
// line; empty where toolbarPrintFor finds something to print.
[[nodiscard]] QString toolbarPrintsNothingReason(bool tagViewShown, const std::optional<NodeTarget> &clicked);

// The analysis graph windows as the toolbar's Print sees them.
struct GraphWindowPrint {
    std::function<bool()> inFront; // a graph window is the active window
    std::function<void()> print;   // prints the graph window in front
};

// The name a print job goes to the spooler (and a PDF file) under: one line
// of letters, digits, blanks, "_", "." and "-", at most 80 characters.
[[nodiscard]] QString printDocumentName(const QString &name);

// A print context on the open project: routines show the values of their
// own program's tags, read through the simulator's value engine.
[[nodiscard]] PrintContext liveContext(Simulator &sim, platform::PrinterSurface &printer,
                                       std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); });

class PrintCommands {
public:
    explicit PrintCommands(Simulator &sim, QWidget *owner = nullptr);
    ~PrintCommands();

    // Prints on this surface instead of a printer (not owned; tests).
    void setPrinter(platform::PrinterSurface *printer) { m_testPrinter = printer; }
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }
    // Opens the organizer's current routine in the ladder editor: a printed
    // routine, and an instruction's Logic with its definition, is left on
    // view there, as the student printed it.
    void setRoutineOpener(std::function<void()> openCurrent) { m_openCurrent = std::move(openCurrent); }

    // The organizer commands printed here.
    static bool handles(OrgCommand cmd);
    PrintResult run(const OrgRequest &request);
    // The ladder pages of a routine of a program or an Add-On Instruction.
    PrintResult printRoutine(const QString &owner, const QString &routine);
    // The whole project: composed first; above kAskAbovePages pages the
    // student is asked, and Cancel prints nothing.
    PrintResult PrintProject();
    // The toolbar's Print (see toolbarPrintFor).
    PrintResult printToolbar(bool tagViewShown, const std::optional<NodeTarget> &clicked);
    // Whether the toolbar's Print has anything to print.
    [[nodiscard]] bool toolbarPrints(bool tagViewShown, const std::optional<NodeTarget> &clicked) const;
    void setGraphWindows(GraphWindowPrint graphs) { m_graphs = std::move(graphs); }
    const GraphWindowPrint &graphWindows() const { return m_graphs; }
    // The tag listing of the node (the toolbar's Print over a tag view);
    // NotFound where the node has none.
    PrintResult PrintTags2(const NodeTarget &node);
    // One listing as one job; documentName proposes the PDF file's name.
    PrintResult print(const Listing &listing, const QString &documentName);

private:
    // The refusal while the controller runs, told to the student.
    PrintResult refuse();
    // The routine of a program or an instruction made current and opened.
    void openInLadder(const QString &owner, const QString &routine);
    PrintResult report(const PrintResult &result, platform::PrinterSurface &printer);
    // Runs job on the printer, or on a PDF file where the desktop has none.
    PrintResult onTarget(const QString &documentName, const std::function<PrintResult(PrintContext &)> &job);

    Simulator &m_sim;
    QWidget *m_owner;
    platform::PrinterSurface *m_testPrinter = nullptr;
    std::unique_ptr<platform::PrinterSurface> m_printer;
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };
    std::function<void()> m_openCurrent;
    // No graph window is in front until the main window hands over the
    // analysis graph windows' own answer and print.
    GraphWindowPrint m_graphs{[] { return false; }, [] {}};
};

} // namespace varnholt::printing
