#pragma once

#include <QIcon>
#include <QIconEngine>
#include <functional>
#include <optional>

// An icon that is made only when it is first drawn or measured. Some of Qt's own icons come
// from picture files whose reading loads image plugins; an icon that nobody sees at start-up
// need not cost that before the first paint.
class DeferredIcon : public QIconEngine {
public:
    // `make` is called once, at the first use. The icon counts as not null from the start
    // (asking would make it); a null icon from `make` only draws nothing.
    static QIcon of(std::function<QIcon()> make);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override;
    QString key() const override;
    QIconEngine *clone() const override;

    // Whether the icon has been made yet.
    bool isMade() const { return m_icon.has_value(); }

private:
    explicit DeferredIcon(std::function<QIcon()> make);
    const QIcon &icon();

    std::function<QIcon()> m_make;
    std::optional<QIcon> m_icon;
};
