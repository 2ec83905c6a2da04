#pragma once
// The course browser as the viewer's logic sees it: navigate, go back, the
// location, the page's links (read asynchronously), one link rewritten,
// and a signal per completed page. The WebEngine view implements it; tests
// use a fake.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace morvend {

class CourseBrowser : public QObject {
    Q_OBJECT
public:
    using LinksReady = std::function<void(const QStringList &links)>;

    explicit CourseBrowser(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    virtual void navigate(const QString &location) = 0;
    virtual void back() = 0;
    virtual QString location() const = 0;
    // The addresses of the page's links in document order, handed to done
    // once read (later, on the window thread).
    virtual void readLinks(LinksReady done) = 0;
    // Rewrites the address of the page's link at index (nothing when the
    // page has no such link).
    virtual void setLink(int index, const QString &address) = 0;

    // Asked, before the browser follows a link to a page under the base,
    // whether that page is a media link the viewer plays instead (true: the
    // page on screen stays).
    using MediaLinkHandler = std::function<bool(const QString &pageName)>;
    void setMediaLinkHandler(MediaLinkHandler handler) { m_mediaLink = std::move(handler); }
    bool offerMediaLink(const QString &pageName) const { return m_mediaLink && m_mediaLink(pageName); }

signals:
    // A document finished loading; location is where the browser now is.
    void pageCompleted(const QString &location, bool ok);

private:
    MediaLinkHandler m_mediaLink;
};

} // namespace morvend
