/*
 * Presents several candidate connections as one. Connect, ConnectWithRetry and an Execute without
 * an open connection try the candidates, the current one first, and make the one that answers
 * current; status, buffer size and process id are then read from it. Settings and the keep-alive
 * and owed-reply switches go to all of them, so that whichever is chosen next behaves alike. When
 * a search fails, the candidates' messages are merged into one error of this object's own, which
 * GetStatus reports until a later attempt clears it.
 */
#include "connection/ChosenConnection.h"

#include <utility>

namespace RoveraviDirezudada {

namespace {

constexpr std::string_view kNotFound = "No running Creatures engine found";

}  // namespace

// The list must hold at least one connection: the methods index it by current or take its front
// without checking.
ChosenConnection::ChosenConnection(std::vector<std::unique_ptr<IConnection>> candidateList, NotFoundHint notFoundHint)
    : candidates(std::move(candidateList)), hint(std::move(notFoundHint))
{}

ChosenConnection::~ChosenConnection() = default;

// Goes by the wording alone: a candidate's message must begin with exactly this text to count as
// "no engine here". An empty message doesn't.
bool ChosenConnection::IsNotFound(const std::string& message)
{
    return message.compare(0, kNotFound.size(), kNotFound) == 0;
}

// Keeps the shared opening once and joins what each candidate added. Endings of " (tried: A)" and
// " (tried: B)" give one " (tried: A; tried: B)"; messages of other kinds and those without an
// ending add nothing.
std::string ChosenConnection::CombinedNotFound(const std::vector<std::string>& messages)
{
    std::string details;
    for (const std::string& message : messages) {
        if (!IsNotFound(message)) {
            continue;
        }
        std::string detail = message.substr(kNotFound.size());
        // " (tried: A, B)" becomes "tried: A, B".
        if (detail.size() >= 3 && detail.compare(0, 2, " (") == 0 && detail.back() == ')') {
            detail = detail.substr(2, detail.size() - 3);
        }
        if (detail.empty()) {
            continue;
        }
        details += details.empty() ? "" : "; ";
        details += detail;
    }
    return std::string(kNotFound) + (details.empty() ? "" : " (" + details + ")");
}

// The current candidate comes first, the others follow in list order: with three candidates and
// current at 1, the order is 1, 0, 2.
std::vector<std::size_t> ChosenConnection::Order() const
{
    std::vector<std::size_t> order{current};
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i != current) {
            order.push_back(i);
        }
    }
    return order;
}

void ChosenConnection::ReportFailures(const std::vector<std::string>& messages)
{
    // A candidate that found an engine and then failed tells the most; then
    // one that couldn't even look (a refused host, no game name).
    for (const std::string& message : messages) {
        if (!message.empty() && !IsNotFound(message)) {
            ownError = true;
            error = message;
            return;
        }
    }
    ownError = true;
    error = CombinedNotFound(messages);
    // The hint is added only when every candidate that left a message found no engine; a more
    // telling error has returned above.
    const std::string more = hint ? hint(GetSettings()) : std::string();
    if (!more.empty()) {
        error += ". " + more;
    }
}

// For a failure of one candidate. If the text comes out unchanged, the override is dropped again,
// so GetStatus passes on the candidate's own state and not a plain Failed. A reworded or extended
// message keeps the override.
void ChosenConnection::ReportFailure(IConnection& candidate)
{
    ReportFailures({candidate.GetStatus().lastError});
    if (error == candidate.GetStatus().lastError) {
        ownError = false;
    }
}

bool ChosenConnection::Connect()
{
    ownError = false;
    // Both are asked, since the candidate may have lost its connection after connected was set;
    // the search then starts afresh.
    if (connected && candidates[current]->IsConnected()) {
        return true;
    }
    // In the candidates' order, whichever was tried first.
    std::vector<std::string> messages(candidates.size());
    for (const std::size_t i : Order()) {
        if (candidates[i]->Connect()) {
            current = i;
            connected = true;
            return true;
        }
        messages[i] = candidates[i]->GetStatus().lastError;
    }
    connected = false;
    ReportFailures(messages);
    return false;
}

void ChosenConnection::Disconnect()
{
    // Not just the current one: a search may have used others before it settled.
    for (const auto& candidate : candidates) {
        candidate->Disconnect();
    }
    connected = false;
}

bool ChosenConnection::IsConnected() const
{
    return connected && candidates[current]->IsConnected();
}

bool ChosenConnection::Execute(const std::string& script, std::string& reply, std::int32_t& resultCode)
{
    ownError = false;
    if (connected || candidates.size() == 1) {
        // The connection opened by Connect, or the only one.
        const bool answered = candidates[current]->Execute(script, reply, resultCode);
        // Once the candidate has dropped its connection, the next Execute searches all candidates
        // again. With a single candidate connected may be false already, and stays so.
        connected = connected && candidates[current]->IsConnected();
        if (!answered) {
            ReportFailure(*candidates[current]);
        }
        return answered;
    }
    std::vector<std::string> messages(candidates.size());
    for (const std::size_t i : Order()) {
        if (candidates[i]->Execute(script, reply, resultCode)) {
            // connected stays false: this was one script, not a connection opened by Connect. The
            // next Execute searches again, but starts with this candidate.
            current = i;
            return true;
        }
        const std::string message = candidates[i]->GetStatus().lastError;
        // Only "not found" proves that the script ran nowhere. After another error, trying the
        // next candidate could run it twice.
        if (!IsNotFound(message)) {
            // The script may have reached this engine: no other is tried.
            current = i;
            ReportFailure(*candidates[i]);
            return false;
        }
        messages[i] = message;
    }
    ReportFailures(messages);
    return false;
}

// Goes through Execute, so it can change the current candidate and the reported error just as a
// script does.
bool ChosenConnection::Ping()
{
    std::string reply;
    std::int32_t resultCode = 0;
    return Execute("outs \"ping\"", reply, resultCode) && resultCode == 0;
}

bool ChosenConnection::ConnectWithRetry(int attempts, int firstDelayMs)
{
    ownError = false;
    std::vector<std::string> messages(candidates.size());
    // Each candidate is given the full number of attempts before the next is asked, so the waits
    // can add up. Unlike Connect, this doesn't first look for a connection that is already open.
    for (const std::size_t i : Order()) {
        if (candidates[i]->ConnectWithRetry(attempts, firstDelayMs)) {
            current = i;
            connected = true;
            return true;
        }
        messages[i] = candidates[i]->GetStatus().lastError;
    }
    connected = false;
    ReportFailures(messages);
    return false;
}

ConnectionStatus ChosenConnection::GetStatus() const
{
    ConnectionStatus status = candidates[current]->GetStatus();
    if (ownError) {
        status.state = Failed;
        status.lastError = error;
    }
    return status;
}

// The first candidate speaks for all, as SetSettings gives every one the same settings.
ConnectionSettings ChosenConnection::GetSettings() const
{
    return candidates.front()->GetSettings();
}

void ChosenConnection::SetSettings(const ConnectionSettings& settings)
{
    for (const auto& candidate : candidates) {
        candidate->SetSettings(settings);
    }
}

std::uint32_t ChosenConnection::GetBufferSize() const
{
    return candidates[current]->GetBufferSize();
}

std::uint64_t ChosenConnection::GetLastReplySize() const
{
    return candidates[current]->GetLastReplySize();
}

void ChosenConnection::SetKeepAlive(bool keepAlive)
{
    for (const auto& candidate : candidates) {
        candidate->SetKeepAlive(keepAlive);
    }
}

bool ChosenConnection::GetKeepAlive() const
{
    return candidates.front()->GetKeepAlive();
}

bool ChosenConnection::IsRemote() const
{
    return false;
}

// Asks all candidates, since the one that owes a reply need not be the current one.
bool ChosenConnection::OwesReply() const
{
    for (const auto& candidate : candidates) {
        if (candidate->OwesReply()) {
            return true;
        }
    }
    return false;
}

void ChosenConnection::SetWaitForOwedReply(bool wait)
{
    for (const auto& candidate : candidates) {
        candidate->SetWaitForOwedReply(wait);
    }
}

bool ChosenConnection::SettleOwedReply()
{
    bool settled = true;
    for (const auto& candidate : candidates) {
        // The call stands before settled, so that && can't skip it: the remaining candidates are
        // settled even after one has failed.
        settled = candidate->SettleOwedReply() && settled;
    }
    return settled;
}

std::uint32_t ChosenConnection::GetEngineProcessId() const
{
    return candidates[current]->GetEngineProcessId();
}

}  // namespace RoveraviDirezudada
