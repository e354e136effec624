#include "settings/IniText.h"

#include <optional>

namespace {

QString escaped(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            out += c;
        }
    }
    return out + u'"';
}

bool needsQuotes(const QString &text, bool key)
{
    if (text.isEmpty())
        return key;
    if (text.front().isSpace() || text.back().isSpace() || text.front() == u'"')
        return true;
    if (key && (text.front() == u'[' || text.front() == u';' || text.front() == u'#'))
        return true;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
        if (key && c == u'=')
            return true;
    }
    return false;
}

QString written(const QString &text, bool key)
{
    return needsQuotes(text, key) ? escaped(text) : text;
}

// A quoted text at the start of `line` (which begins with the quote): the text and what follows
// the closing quote, or nothing when it is not closed or holds an escape we do not know.
std::optional<QPair<QString, QStringView>> unquoted(QStringView line)
{
    QString text;
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'"')
            return qMakePair(text, line.mid(i + 1));
        if (c != u'\\') {
            text += c;
            continue;
        }
        if (++i == line.size())
            return std::nullopt;
        switch (line.at(i).unicode()) {
        case u'"':
        case u'\\':
            text += line.at(i);
            break;
        case u'n':
            text += u'\n';
            break;
        case u'r':
            text += u'\r';
            break;
        case u't':
            text += u'\t';
            break;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// A key and its value from one line, or nothing for a line that is neither.
std::optional<IniText::Entry> entryOf(QStringView line)
{
    QString key;
    QStringView rest;
    if (line.startsWith(u'"')) {
        const auto quoted = unquoted(line);
        if (!quoted)
            return std::nullopt;
        key = quoted->first;
        rest = quoted->second.trimmed();
        if (!rest.startsWith(u'='))
            return std::nullopt;
    } else {
        const qsizetype at = line.indexOf(u'=');
        if (at < 0)
            return std::nullopt;
        key = line.left(at).trimmed().toString();
        rest = line.mid(at);
    }
    const QStringView value = rest.mid(1).trimmed();
    if (!value.startsWith(u'"'))
        return IniText::Entry(key, value.toString());
    const auto quoted = unquoted(value);
    if (!quoted || !quoted->second.trimmed().isEmpty())
        return std::nullopt;
    return IniText::Entry(key, quoted->first);
}

void put(IniText::Section &section, const IniText::Entry &entry)
{
    for (IniText::Entry &kept : section.entries) {
        if (kept.first == entry.first) {
            kept.second = entry.second;
            return;
        }
    }
    section.entries.append(entry);
}

} // namespace

IniText::Parsed IniText::parse(const QString &text)
{
    Parsed parsed;
    qsizetype current = -1; // the section entries go to; none before the first heading
    int number = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++number;
        if (number == 1 && line.startsWith(QChar::ByteOrderMark))
            line = line.mid(1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            current = -1; // after a heading not understood, its entries would go astray
            if (!line.endsWith(u']') || line.size() < 3) {
                parsed.badLines.append(number);
                continue;
            }
            const QString name = line.mid(1, line.size() - 2).trimmed().toString();
            for (qsizetype i = 0; i < parsed.sections.size() && current < 0; ++i) {
                if (parsed.sections.at(i).name == name)
                    current = i;
            }
            if (current < 0) {
                parsed.sections.append(Section{name, {}});
                current = parsed.sections.size() - 1;
            }
            continue;
        }
        const std::optional<Entry> entry = entryOf(line);
        if (!entry || current < 0) {
            parsed.badLines.append(number);
            continue;
        }
        put(parsed.sections[current], *entry);
    }
    return parsed;
}

QString IniText::write(const QList<Section> &sections)
{
    QString text;
    for (const Section &section : sections) {
        if (section.entries.isEmpty())
            continue;
        if (!text.isEmpty())
            text += u'\n';
        text += u'[' + section.name + QStringLiteral("]\n");
        for (const Entry &entry : section.entries)
            text += written(entry.first, true) + u'=' + written(entry.second, false) + u'\n';
    }
    return text;
}
