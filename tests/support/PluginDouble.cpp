/*
 * Implements the test plug-in's scripted answers and its call log. Every cPlugin override appends
 * a Call to m_calls before it answers, and the query helpers filter that log. OnEvent stores the
 * event in m_lastEvent; the next GetRequestCount moves that event's next scripted list into
 * m_list, which GetRequest then indexes, so a host must call them in that order. Scripts live in
 * m_scripts keyed by event, and an event without one answers byte 0.
 */
#include "PluginDouble.h"

#include <algorithm>
#include <cstring>

namespace orbel::test {

PluginDouble::PluginDouble(const char* name)
{
    // A null name leaves m_name empty, so GetName answers null.
    if (name != nullptr)
        m_name = name;
}

void PluginDouble::Accept(int event, std::vector<std::vector<int>> lists)
{
    // operator[] creates the script on first use; a second Accept for the same event replaces its
    // answer and its queued lists instead of adding to them.
    EventScript& script = m_scripts[event];
    script.answer = 1;
    script.lists.assign(lists.begin(), lists.end());
}

void PluginDouble::AnswerWithByte(int event, unsigned char byte)
{
    // The lists stay untouched; for an event with no script yet this creates one that has no
    // lists.
    m_scripts[event].answer = byte;
}

namespace {

// A bool holding any byte, as a plug-in built elsewhere may hand one back.
// Reading it back here is the point, so the sanitizer's bool check is off for
// this one function; the host must cope with what it receives.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((no_sanitize("bool")))
#endif
bool BoolOfByte(unsigned char byte)
{
    // memcpy carries the raw byte, so a byte such as 2 reaches the caller as stored, where a
    // conversion would have turned it into a plain true.
    bool answer = false;
    std::memcpy(&answer, &byte, sizeof answer);
    return answer;
}

}  // namespace

std::vector<PluginDouble::Call> PluginDouble::CallsOf(CallKind kind) const
{
    std::vector<Call> found;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(found),
                 [kind](const Call& call) { return call.kind == kind; });
    return found;
}

std::vector<int> PluginDouble::Events() const
{
    std::vector<int> events;
    for (const Call& call : CallsOf(CallKind::OnEvent))
        events.push_back(call.code);
    return events;
}

std::vector<int> PluginDouble::SetParamCodes() const
{
    std::vector<int> codes;
    for (const Call& call : CallsOf(CallKind::SetParam))
        codes.push_back(call.code);
    return codes;
}

std::optional<PluginDouble::Call> PluginDouble::LastSetParam(int code) const
{
    // Walks the log from the end, so of two SetParam calls with the same code the later one is
    // returned.
    for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it) {
        if (it->kind == CallKind::SetParam && it->code == code)
            return *it;
    }
    return std::nullopt;
}

void PluginDouble::Record(CallKind kind, int code, void* value)
{
    Call call;
    call.kind = kind;
    call.code = code;
    call.value = value;
    // Record fills only kind, code and value; the optional copies stay empty, and SetParam fills
    // them itself.
    m_calls.push_back(std::move(call));
}

int PluginDouble::Count(CallKind kind) const
{
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(),
                                          [kind](const Call& call) { return call.kind == kind; }));
}

void PluginDouble::Release()
{
    Record(CallKind::Release);
    // The call is recorded before delete, because the log goes with the object; nothing may touch
    // the double after this.
    if (deleteOnRelease)
        delete this;
}

void PluginDouble::ShowPanel(CWnd* parent)
{
    Record(CallKind::ShowPanel, 0, parent);
}

void PluginDouble::HidePanel()
{
    Record(CallKind::HidePanel);
}

bool PluginDouble::OnEvent(int event)
{
    Record(CallKind::OnEvent, event);
    m_lastEvent = event;
    // The hook runs before the script is looked up, so a script it sets for this event already
    // decides this answer.
    if (onEvent)
        onEvent(event);
    const auto script = m_scripts.find(event);
    return BoolOfByte(script != m_scripts.end() ? script->second.answer : 0);
}

int PluginDouble::GetRequestCount()
{
    // Clearing first means that once an event's lists are used up, or it had none, the count is 0
    // and every GetRequest answers 0.
    m_list.clear();
    const auto script = m_scripts.find(m_lastEvent);
    if (script != m_scripts.end() && !script->second.lists.empty()) {
        // Each call takes one list: after Accept(e, {{A, B}, {C}}) and OnEvent(e), GetRequestCount
        // answers 2, then 1, then 0.
        m_list = std::move(script->second.lists.front());
        script->second.lists.pop_front();
    }
    const int count = static_cast<int>(m_list.size());
    Record(CallKind::GetRequestCount, count);
    return count;
}

int PluginDouble::GetRequest(int index)
{
    Record(CallKind::GetRequest, index);
    // Indices outside m_list, negative ones included, answer 0.
    return index >= 0 && index < static_cast<int>(m_list.size()) ? m_list[static_cast<std::size_t>(index)] : 0;
}

const char* PluginDouble::GetText(int request)
{
    Record(CallKind::GetText, request);
    // A file failure answers both PE_IMPORT and PE_EXPORT; the pointer stays valid until
    // SetFileFailure replaces the string.
    if ((request == PE_IMPORT || request == PE_EXPORT) && m_fileFailure)
        return m_fileFailure->c_str();
    // Any other request, or PR_UNDO_POINT without a label, answers null.
    return request == PR_UNDO_POINT && m_undoLabel ? m_undoLabel->c_str() : nullptr;
}

void PluginDouble::SetParam(int request, void* value)
{
    Call call;
    call.kind = CallKind::SetParam;
    call.code = request;
    call.value = value;
    // Values the host passes live only for the call, so they are copied here; a null value records
    // just the code and the pointer.
    if (value != nullptr) {
        switch (request) {
        case PR_POINT:
        case PR_PICK_POINT: {
            const auto* xyz = static_cast<const float*>(value);
            // Three consecutive floats are read behind the pointer for both point requests.
            call.point = std::array<float, 3>{xyz[0], xyz[1], xyz[2]};
            break;
        }
        case PR_MATERIAL_INDEX:
            call.number = *static_cast<const int*>(value);
            break;
        case PR_FILE_PATH:
        case PR_FILE_TITLE:
            // For the file requests the value points at a CString, whose text is copied.
            call.text = std::string(static_cast<LPCSTR>(*static_cast<const CString*>(value)));
            break;
        default:
            break;
        }
    }
    // Recorded before the hook runs, so the hook already sees this call in Calls().
    m_calls.push_back(call);
    if (onSetParam)
        onSetParam(request, value);
}

int PluginDouble::UndoAction(int param, int)
{
    Record(CallKind::UndoAction, param);
    // Always answers 1, whatever the discard argument.
    return 1;
}

const char* PluginDouble::GetName()
{
    Record(CallKind::GetName);
    return m_name ? m_name->c_str() : nullptr;
}

}  // namespace orbel::test
