#pragma once
// The whole project as one print job: the project tag listing, the
// controller organizer, the controller properties, the ladder pages of every
// program's routines (each program's main routine first), the definition of
// every Add-On Instruction, every user-defined data type and the STRING
// type, below one empty line that opens the job. All pages are composed
// first, so the job's page count is known before anything reaches the
// printer, and a listing that fails stops the job with nothing printed.

#include "platform/gfx/surfacebackend.h"
#include "simulator/files/printing/printframe.h"

#include <memory>
#include <vector>

namespace varnholt::printing {

// The pages of a job kept as drawing calls, on the geometry of the printer
// they are meant for.
class PageBuffer : public platform::PageBackend {
public:
    PageBuffer(const QSize &printable, double dotsPerInch, double paperHeight);

    int pageCount() const { return int(m_pages.size()); }
    // Puts every page on the target and ends its job.
    void spool(platform::PrinterSurface &target) const;

    QSize size() const override { return m_size; }
    void resize(const QSize &) override {}
    double dotsPerInch() const override { return m_dpi; }
    void clear(const QColor &) override {}
    void draw(const platform::DrawCall &call) override;
    QImage grab(const QRect &rect) const override;
    void render(QPainter &, const QRect &) override {}
    int pageNumber() const override { return int(m_pages.size()); }
    void newPage() override { m_pages.emplace_back(); }
    void endJob() override { m_ended = true; }
    double paperHeight() const override { return m_paperHeight; }
    QString error() const override { return QString(); }
    void clearError() override {}

private:
    QSize m_size;
    double m_dpi;
    double m_paperHeight;
    bool m_ended = false;
    std::vector<std::vector<platform::DrawCall>> m_pages{1};
};

// One listing of the whole project, named as the student is told when it fails.
struct ProjectListing {
    QString name;
    std::function<PrintResult(PrintContext &, bool endJob)> print;
};
// The listings in printing order; the last one ends the job.
[[nodiscard]] std::vector<ProjectListing> projectListings(const Simulator &sim);

struct [[nodiscard]] ComposedProject {
    PrintResult result;
    QString failedListing; // the listing that stopped the job
    std::unique_ptr<PageBuffer> pages;
};
// Composes every listing on pages of target's geometry; nothing is printed.
ComposedProject composeProject(const PrintContext &like, const std::vector<ProjectListing> &listings);

// Above this many pages the student is asked before the job is printed.
inline constexpr int kAskAbovePages = 25;

} // namespace varnholt::printing
