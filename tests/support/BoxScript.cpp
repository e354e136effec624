#include "support/BoxScript.h"

#include "calendar/PublicHolidays.h"

BoxScript::BoxScript()
{
    listen();
}

void BoxScript::listen()
{
    Boxes::setHook([this](const Boxes::Call &call) { return reply(call); });
}

BoxScript::~BoxScript()
{
    Boxes::setHook({});
}

void BoxScript::answer(int code)
{
    m_answers.append(code);
}

void BoxScript::type(const std::optional<QString> &text)
{
    m_texts.append(text);
}

void BoxScript::choose(const std::optional<QString> &path)
{
    m_paths.append(path);
}

void BoxScript::answerTerm(const TermAnswer &answer)
{
    m_terms.append(answer);
}

void BoxScript::pickTerm(const CalendarTerm &term)
{
    answerTerm([term](const TermChoice &offered) -> std::optional<TermChoice> {
        TermChoice chosen = offered;
        chosen.term = term;
        chosen.daysOff = PublicHolidays::within(term);
        return chosen;
    });
}

void BoxScript::cancelTerm()
{
    answerTerm([](const TermChoice &) { return std::nullopt; });
}

Boxes::Reply BoxScript::reply(const Boxes::Call &call)
{
    m_calls.append(call);
    Boxes::Reply r;
    if (call.term) {
        r.term = m_terms.isEmpty() ? std::nullopt : m_terms.takeFirst()(call.offeredTerm);
    } else if (call.saveFile || call.folderChooser) {
        r.text = m_paths.isEmpty() ? std::nullopt : m_paths.takeFirst();
    } else if (call.prompt) {
        r.text = m_texts.isEmpty() ? std::nullopt : m_texts.takeFirst();
    } else if (!m_answers.isEmpty()) {
        r.answer = m_answers.takeFirst();
    } else {
        r.answer = call.buttons == Boxes::YesNo         ? Boxes::No
                   : call.buttons == Boxes::YesNoCancel ? Boxes::Cancel
                                                        : Boxes::Ok;
    }
    return r;
}
