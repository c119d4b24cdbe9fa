// The address parser: a state machine over the letters after a scheme keyword, or around a bare "@" or ".".
#include "Formatter/DFormat/Tokens/DFCharClasses.h"
#include "Formatter/DFormat/Tokens/DFUrlToken.h"

#include "Torbell/TorbellChars.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace
{

// Parse states. Done and Failed end the parse; the others read one letter each.
enum State : int
{
    Done = 0,
    Failed = 1,
    FirstChar = 2,
    AfterLeadingSpace = 3,
    UserPart = 4,
    Password = 5,
    LabelStart = 6,
    SpaceAfterLabel = 7,
    DotSpaceLabel = 8,
    HostLabel = 9,
    AfterHostColon = 10,
    Port = 11,
    Path = 12,
    FirstLabel = 13,
    AfterFirstColon = 14,
    ColonDigits = 15,
    AfterFirstDot = 16,
    SpaceAfterFirstLabel = 17,
    DotSpaceFirstLabel = 18,
};

// A top-level word is at most this many characters, and its label spans fewer letters than the bound.
constexpr size_t MaxTopLevelChars = 3;
constexpr int TopLevelSpanBound = 6;
// A host needs at least this many characters of address text per label ((length + 1) / labels).
constexpr size_t MinCharsPerLabel = 3;
// The top-level word may not start before this letter.
constexpr int MinTopLevelStart = 2;
// The top-level check looks at the last this many labels of a host.
constexpr size_t JudgedLabels = 3;
// A letter whose user-name run has not been read yet.
constexpr int UnknownRunEnd = -1;
// An address text no shorter than any a path could make.
constexpr size_t LongestText = std::numeric_limits<size_t>::max() / 2;

using Label = DF_HANDLER_MEMO::LabelSpan;

// The last labels of a list, as many as the top-level check reads.
std::span<const Label> LastLabels(const std::vector<Label>& labels)
{
    const size_t count = std::min(labels.size(), JudgedLabels);
    return {labels.data() + labels.size() - count, count};
}

class AddressParse
{
public:
    AddressParse(DF_PLETTER upper, DF_PLETTER letters, int len, DF_MATCHING& m, CUrlToken& t,
                 DF_PATH_VALIDATOR validator)
        : m_upper(upper), m_letters(letters), m_len(len), m_m(m), m_t(t), m_validator(validator)
    {
    }

    int Run(int minLabels)
    {
        m_minLabels = minLabels;
        m_t.url.clear();
        m_t.high = m_t.low;
        m_pos = m_m.last + 1;
        if (m_pos >= m_len || m_pos < 0)
            return 0;
        ReadLetters();
        return Finish();
    }

private:
    // Reads until the parse ends. A parse that meets a state in which an earlier parse of this search found no
    // address stops there, and one that finds none marks its own states so: many parses that start apart but run
    // on over the same letters then read them once.
    void ReadLetters()
    {
        for (; m_pos < m_len && m_state != Done && m_state != Failed; ++m_pos)
        {
            const DF_LETTER letter = m_letters[m_pos];
            if ((letter.flags & DF_BREAK) != 0 || letter.code == u'(' || letter.code == u')')
                m_c = 0;
            else if ((letter.flags & DF_SKIP) != 0)
                continue;
            else
                m_c = letter.code;
            if (IsDeadEnd())
            {
                m_state = Failed;
                break;
            }
            m_trail.emplace_back(m_pos, StepHere());
            Step();
        }
        if (m_state != Done && m_marksDeadEnds)
            MarkDeadEnds();
    }

    // The state at this letter with the label bounds that the steps from here on read; a bound that the state
    // overwrites before reading it is left out, so that parses from different starts meet.
    DF_HANDLER_MEMO::ParseStep StepHere() const
    {
        const bool setsLabelEnd = m_state == FirstLabel || m_state == HostLabel || m_state == SpaceAfterLabel ||
                                  m_state == SpaceAfterFirstLabel;
        const bool setsLabelBegin = m_state == DotSpaceFirstLabel || m_state == DotSpaceLabel;
        return {m_state, setsLabelBegin ? -1 : m_a, setsLabelEnd ? -1 : m_b};
    }

    bool IsDeadEnd()
    {
        if (m_state == UserPart || m_state == Password)
        {
            const auto host = UserRunHost();
            if (!host)
                return true;
            if (!m_userRunJudged)
            {
                m_userRunJudged = true;
                if (UserRunIsRefused(*host))
                    return true;
            }
        }
        const auto& memo = *m_m.memo;
        const auto at = static_cast<size_t>(m_pos);
        if (at >= memo.deadStates.size() || memo.deadStates[at] != m_state)
            return false;
        const auto step = StepHere();
        const auto& bounds = memo.deadBounds[at];
        return bounds.begin == step.labelBegin && bounds.end == step.labelEnd;
    }

    void MarkDeadEnds()
    {
        auto& memo = *m_m.memo;
        if (memo.deadStates.size() != static_cast<size_t>(m_len))
        {
            memo.deadStates.assign(static_cast<size_t>(m_len), DF_HANDLER_MEMO::NoDeadState);
            memo.deadBounds = std::make_unique_for_overwrite<DF_HANDLER_MEMO::DeadBounds[]>(static_cast<size_t>(m_len));
        }
        for (const auto& [pos, step] : m_trail)
        {
            memo.deadStates[static_cast<size_t>(pos)] = static_cast<int8_t>(step.state);
            memo.deadBounds[static_cast<size_t>(pos)] = {step.labelBegin, step.labelEnd};
        }
    }

    // A user name, and a password after ":", go on only to an "@"; without one no address follows. The "@" that
    // ends the run from here, if one does.
    std::optional<int> UserRunHost()
    {
        const auto isAt = [this](int i)
        { return i < m_len && (m_letters[i].flags & DF_BREAK) == 0 && m_letters[i].code == u'@'; };
        const int end = UserRunEnd(m_pos);
        if (isAt(end))
            return end;
        if (end >= m_len || (m_letters[end].flags & DF_BREAK) != 0 || m_letters[end].code != u':' ||
            m_state != UserPart)
            return std::nullopt;
        const int passwordEnd = UserRunEnd(end + 1);
        return isAt(passwordEnd) ? std::optional<int>(passwordEnd) : std::nullopt;
    }

    // Whether the address whose user name runs from here to the "@" at at is refused, judged from how a parse went
    // on from that "@" before, so that the name is not read again for every letter where an address may begin.
    // The user part adds a label before the host's (the one read before the name) and the name's letters.
    bool UserRunIsRefused(int at)
    {
        const auto& host = HostAfter(at);
        if (!host.known)
            return false;
        std::vector<Label> last;
        const bool hasLabel = m_a != m_b;
        if (hasLabel)
            last.push_back(Label{m_a, m_b});
        last.insert(last.end(), host.lastLabels.begin(), host.lastLabels.end());
        const size_t text = m_t.url.size() + UnskippedLetters(m_pos, at) + host.textLength;
        if (Judge(host.state, host.labelCount + (hasLabel ? 1 : 0), LastLabels(last), text, host.hasPath) !=
            Ending::Refused)
            return false;
        // A host that failed fails every parse that reaches it; a judged one may pass with a longer text.
        m_marksDeadEnds = m_marksDeadEnds && host.state != Done;
        return true;
    }

    const DF_HANDLER_MEMO::HostOutcome& HostAfter(int at)
    {
        auto& hosts = m_m.memo->hosts;
        if (const auto found = hosts.find(at); found != hosts.end())
            return found->second;
        DF_HANDLER_MEMO::HostOutcome outcome;
        int next = at + 1;
        while (next < m_len && !IsTerminator(m_letters[next]) && (m_letters[next].flags & DF_SKIP) != 0)
            ++next;
        // After "@ " the label before the name decides whether the host's labels begin.
        outcome.known = next >= m_len || IsTerminator(m_letters[next]) || m_letters[next].code != u' ';
        if (outcome.known)
        {
            CUrlToken scratch;
            AddressParse(m_upper, m_letters, m_len, m_m, scratch, m_validator).ReadHostAfter(at, outcome);
        }
        return hosts.emplace(at, std::move(outcome)).first->second;
    }

    // Reads on from an accepted "@" as a parse from a user name does, with no label before it.
    void ReadHostAfter(int at, DF_HANDLER_MEMO::HostOutcome& outcome)
    {
        m_judgesPaths = false;
        m_minLabels = 0;
        m_pos = at;
        m_c = m_letters[at].code;
        m_a = m_b = at;
        Accept();
        m_state = LabelStart;
        m_pos = at + 1;
        ReadLetters();
        if (m_a < m_b)
            CloseLabel();
        const auto last = LastLabels(m_labels);
        outcome.state = m_state;
        outcome.labelCount = m_labels.size();
        outcome.lastLabels.assign(last.begin(), last.end());
        outcome.textLength = m_t.url.size();
        outcome.hasPath = m_hasPath;
    }

    static bool IsTerminator(const DF_LETTER& letter)
    {
        return (letter.flags & DF_BREAK) != 0 || letter.code == u'(' || letter.code == u')';
    }

    // The letters from from to to that the parse reads (the skipped ones left out).
    int UnskippedLetters(int from, int to)
    {
        auto& memo = *m_m.memo;
        if (!memo.skippedRead)
        {
            for (int i = 0; i < m_len; ++i)
                if (!IsTerminator(m_letters[i]) && (m_letters[i].flags & DF_SKIP) != 0)
                    memo.skipped.push_back(i);
            memo.skippedRead = true;
        }
        const auto& skipped = memo.skipped;
        const auto skippedIn = std::lower_bound(skipped.begin(), skipped.end(), to) -
                               std::lower_bound(skipped.begin(), skipped.end(), from);
        return (to - from) - static_cast<int>(skippedIn);
    }

    // The first letter from p that a user name cannot hold (the end of the letters when there is none). A run is
    // read the first time a parse meets it and its end kept for every letter of it, so that the search reads each
    // letter once however long the text, and only the runs that user names reach.
    int UserRunEnd(int p)
    {
        if (p >= m_len)
            return m_len;
        auto& ends = m_m.memo->userRunEnds;
        if (ends.size() != static_cast<size_t>(m_len))
            ends.assign(static_cast<size_t>(m_len), UnknownRunEnd);
        int read = p;
        while (read < m_len && ends[static_cast<size_t>(read)] == UnknownRunEnd && HoldsUserLetter(m_letters[read]))
            ++read;
        int end = m_len;
        if (read < m_len)
        {
            auto& known = ends[static_cast<size_t>(read)];
            if (known == UnknownRunEnd)
                known = read;
            end = known;
        }
        std::fill(ends.begin() + p, ends.begin() + read, end);
        return end;
    }

    static bool HoldsUserLetter(const DF_LETTER& letter)
    {
        if ((letter.flags & DF_BREAK) != 0)
            return false;
        if ((letter.flags & DF_SKIP) != 0)
            return true;
        return letter.code != u'(' && letter.code != u')' && IsUnreservedChar(letter.code);
    }

    // Runs the current state on the current letter, again while a state asks to re-read it.
    void Step()
    {
        while (StepOnce())
        {
        }
    }

    // One state on the current letter; true when the next state reads the same letter again.
    bool StepOnce()
    {
        switch (m_state)
        {
        case FirstChar:
            return OnFirstChar();
        case AfterLeadingSpace:
            return OnAfterLeadingSpace();
        case UserPart:
            return OnUserPart();
        case Password:
            return OnPassword();
        case LabelStart:
            return OnLabelStart();
        case SpaceAfterLabel:
            return OnSpaceAfter(LabelStart);
        case DotSpaceLabel:
            return OnDotSpaceLabel();
        case HostLabel:
            return OnHostLabel();
        case AfterHostColon:
            return OnAfterHostColon();
        case Port:
            return OnPort();
        case Path:
            return OnPath();
        case FirstLabel:
            return OnFirstLabel();
        case AfterFirstColon:
            return OnAfterFirstColon();
        case ColonDigits:
            return OnColonDigits();
        case AfterFirstDot:
            return OnAfterFirstDot();
        case SpaceAfterFirstLabel:
            return OnSpaceAfter(AfterFirstDot);
        case DotSpaceFirstLabel:
            return OnDotSpaceFirstLabel();
        default:
            return false;
        }
    }

    // The letter an address begins with: a label, a password, the host after "@", or a user name.
    void BeginAddress()
    {
        m_state = IsUnreservedChar(m_c) ? UserPart : Failed;
        if (IsLabelChar(m_c))
            m_state = AfterFirstDot;
        else if (m_c == u':')
            m_state = Password;
        else if (m_c == u'@')
            m_state = LabelStart;
    }

    bool OnFirstChar()
    {
        if (m_c == u' ')
        {
            m_state = AfterLeadingSpace;
            return false;
        }
        BeginAddress();
        return m_state != Failed;
    }

    bool OnAfterLeadingSpace()
    {
        BeginAddress();
        Accept();
        return false;
    }

    bool OnUserPart()
    {
        m_state = Failed;
        m_labels.clear();
        m_hasUser = true;
        if (IsUnreservedChar(m_c))
            m_state = UserPart;
        else if (m_c == u':')
            m_state = Password;
        else if (m_c == u'@')
            m_state = LabelStart;
        Accept();
        return false;
    }

    bool OnPassword()
    {
        m_state = Failed;
        m_hasUser = m_hasPassword = true;
        m_labels.clear();
        if (IsUnreservedChar(m_c))
            m_state = Password;
        else if (m_c == u'@')
            m_state = LabelStart;
        Accept();
        return false;
    }

    bool OnLabelStart()
    {
        if (m_a != m_b)
            CloseLabel();
        if (IsSpaceBeforeLabel(DotSpaceLabel))
            return false;
        m_a = m_pos;
        if (IsLabelChar(m_c))
        {
            m_state = HostLabel;
            Accept();
        }
        else
            EndBeforeHere();
        return false;
    }

    // After a space that followed a label that is no top-level word: only a dot carries the address on.
    bool OnSpaceAfter(State afterDot)
    {
        m_state = Done;
        m_b = m_pos;
        if (m_c == u'.')
        {
            m_state = afterDot;
            Accept();
        }
        else
            m_b = m_pos - 1;
        return false;
    }

    bool OnDotSpaceLabel()
    {
        if (m_c == u'.')
        {
            EndBeforeHere();
            return false;
        }
        // The label after ". " starts here, as the first labels' does: the spaces that recognition puts around a
        // dot stay out of it.
        m_a = m_pos;
        m_state = IsLabelChar(m_c) ? HostLabel : Failed;
        Accept();
        return false;
    }

    bool OnHostLabel()
    {
        if (IsSpaceAfterLabel(SpaceAfterLabel))
            return false;
        m_state = IsLabelChar(m_c) ? HostLabel : Done;
        if (m_c == u'.')
            m_state = LabelStart;
        else if (m_c == u':')
            m_state = AfterHostColon;
        else if (IsSlash(m_c))
            m_state = Path;
        if (m_state != Done)
            Accept();
        return false;
    }

    bool OnAfterHostColon()
    {
        m_state = IsDigitChar(m_c) ? Port : Failed;
        Accept();
        return false;
    }

    bool OnPort()
    {
        m_state = Done;
        if (IsDigitChar(m_c))
            m_state = Port;
        else if (IsSlash(m_c))
            m_state = Path;
        if (m_state != Done)
            Accept();
        return false;
    }

    bool OnPath()
    {
        m_m.last = m_pos;
        m_t.high = m_pos;
        // A path's reading depends on the address text before it, so the parse's states are not marked.
        m_marksDeadEnds = false;
        if (m_judgesPaths && NoPathSaves())
        {
            m_state = Failed;
            return false;
        }
        if (m_validator != nullptr && m_validator(m_letters, m_pos, m_len, m_m, m_t))
        {
            m_hasPath = m_m.last != m_t.high;
            m_state = Done;
            m_pos = m_t.high;
            return false;
        }
        m_state = Failed;
        Accept();
        return false;
    }

    bool OnFirstLabel()
    {
        if (IsSpaceAfterLabel(SpaceAfterFirstLabel))
            return false;
        m_state = IsUnreservedChar(m_c) ? UserPart : Done;
        if (IsLabelChar(m_c))
            m_state = FirstLabel;
        else if (m_c == u':')
            m_state = AfterFirstColon;
        else if (m_c == u'@')
            StartHostAfterUser(false);
        else if (IsSlash(m_c))
            m_state = Path;
        else if (m_c == u'.')
            m_state = AfterFirstDot;
        if (m_state != Done)
            Accept();
        return false;
    }

    bool OnAfterFirstColon()
    {
        m_state = IsUnreservedChar(m_c) ? Password : Failed;
        if (IsDigitChar(m_c))
            m_state = ColonDigits;
        else if (m_c == u'@')
            StartHostAfterUser(true);
        Accept();
        return false;
    }

    bool OnColonDigits()
    {
        m_state = IsUnreservedChar(m_c) ? Password : Done;
        if (IsDigitChar(m_c))
            m_state = ColonDigits;
        else if (m_c == u'@')
            StartHostAfterUser(true);
        else if (IsSlash(m_c))
            m_state = Path;
        if (m_state != Done)
            Accept();
        return false;
    }

    bool OnAfterFirstDot()
    {
        if (m_a < m_b)
            CloseLabel();
        if (IsSpaceBeforeLabel(DotSpaceFirstLabel))
            return false;
        if (m_c == u'.')
        {
            EndBeforeHere();
            return false;
        }
        m_a = m_pos;
        if (IsLabelChar(m_c))
            m_state = FirstLabel;
        else if (m_c == u':')
            m_state = Password;
        else if (m_c == u'@')
            StartHostAfterUser(false);
        else
        {
            EndBeforeHere();
            return false;
        }
        Accept();
        return false;
    }

    bool OnDotSpaceFirstLabel()
    {
        if (m_c == u'.')
        {
            EndBeforeHere();
            return false;
        }
        m_a = m_pos;
        m_state = IsUnreservedChar(m_c) ? UserPart : Failed;
        if (IsLabelChar(m_c))
            m_state = FirstLabel;
        else if (m_c == u':')
            m_state = Password;
        else if (m_c == u'@')
            StartHostAfterUser(false);
        Accept();
        return false;
    }

    // The "@" after a user part: what was read is no host, and the host's labels start anew.
    void StartHostAfterUser(bool withPassword)
    {
        m_hasUser = true;
        m_hasPassword = m_hasPassword || withPassword;
        m_labels.clear();
        m_state = LabelStart;
    }

    // A label that is a top-level word ends the address at the space after it.
    void EndAtDomain()
    {
        CutBack();
        m_a = m_pos;
        m_pos = m_b;
        m_state = Done;
    }

    // The address ends before this letter, without a full stop it may have had.
    void EndBeforeHere()
    {
        CutBack();
        m_state = Done;
    }

    // A space where a label would begin: after a top-level word it ends the address, after any other label the
    // address goes on only after a dot.
    bool IsSpaceBeforeLabel(State otherwise) { return IsSpaceAtLabel(otherwise, &AddressParse::EndAtDomain); }

    // A space that ends a label: the same, but the address ends before the space.
    bool IsSpaceAfterLabel(State otherwise)
    {
        m_b = m_pos;
        return IsSpaceAtLabel(otherwise, &AddressParse::EndBeforeHere);
    }

    bool IsSpaceAtLabel(State otherwise, void (AddressParse::*endAtDomain)())
    {
        if (m_c != u' ')
            return false;
        if (LabelIsDomain())
            (this->*endAtDomain)();
        else
            m_state = otherwise;
        return true;
    }

    void Accept()
    {
        if (m_accepted.empty() || m_accepted.back().first < m_pos)
            m_accepted.emplace_back(m_pos, m_t.url.size());
        m_t.url.push_back(static_cast<char16_t>(m_c));
    }

    // Drops what was appended from the label's end on (a full stop after the label).
    void CutBack()
    {
        auto after = std::upper_bound(m_accepted.begin(), m_accepted.end(), m_pos,
                                      [](int pos, const auto& entry) { return pos < entry.first; });
        if (after == m_accepted.begin())
            return;
        const auto& last = *std::prev(after);
        if (last.first >= m_b)
            m_t.url.resize(last.second);
    }

    // The first accepted letter at or after from and at most to, if any.
    const std::pair<int, size_t>* FirstAcceptedIn(int from, int to) const
    {
        auto first = std::lower_bound(m_accepted.begin(), m_accepted.end(), from,
                                      [](const auto& entry, int pos) { return entry.first < pos; });
        if (first == m_accepted.end() || first->first > to)
            return nullptr;
        return &*first;
    }

    void CloseLabel() { m_labels.push_back(Label{m_a, m_b}); }

    std::u16string LabelWord(const Label& label) const
    {
        std::u16string word;
        for (int i = std::max(label.begin, 0); i < label.end && i < m_len; ++i)
            if (m_upper[i].code != u' ')
                word.push_back(static_cast<char16_t>(m_upper[i].code));
        return word;
    }

    bool LabelIsDomain() const { return IsDomainWord(LabelWord(Label{m_a, m_b})); }

    int Finish()
    {
        if (m_a < m_b)
            CloseLabel();
        const Ending ending = Judge(m_state, m_labels.size(), LastLabels(m_labels), m_t.url.size(), m_hasPath);
        if (ending == Ending::Refused)
            return 0;
        int end = m_b;
        if (m_hasPath)
            end = m_t.high;
        else if (m_b > 0 && m_b <= m_len && m_letters[m_b - 1].code == u' ')
            end = m_b - 1;
        if (ending == Ending::LastLabelDropped)
            end = DropLastLabel();
        m_t.high = std::max(m_t.high, end);
        return URL_FOUND | (m_hasPath ? URL_HAS_PATH : 0) | (m_hasUser ? URL_HAS_USER : 0) |
               (m_hasPassword ? URL_HAS_PASSWORD : 0);
    }

    enum class Ending
    {
        Refused,
        Whole,
        // The host ends in a top-level word once its last label is dropped: a sentence went on after a full stop
        // whose space was lost.
        LastLabelDropped,
    };

    // Whether an address is kept, from the state its parse ended in, its number of labels with the last of them,
    // the length of its text and whether it has a path. Without a path and up to the label threshold, the host
    // must end in a top-level word.
    Ending Judge(int state, size_t count, std::span<const Label> last, size_t textLength, bool hasPath) const
    {
        if (state != Done || count == 0)
            return Ending::Refused;
        const int minLabels = hasPath ? std::max(m_minLabels - 2, 0) : m_minLabels;
        if ((textLength + 1) / count < MinCharsPerLabel)
            return Ending::Refused;
        if (static_cast<int>(count) > minLabels)
            return Ending::Whole;
        if (count < 2)
            return Ending::Refused;
        const size_t n = last.size();
        const Verdict whole = TopLevelVerdict(last[n - 1], last[n - 2]);
        if (whole != Verdict::Retry)
            return whole == Verdict::Accept ? Ending::Whole : Ending::Refused;
        if (count < 3)
            return Ending::Refused;
        return TopLevelVerdict(last[n - 2], last[n - 3]) == Verdict::Accept ? Ending::LastLabelDropped
                                                                            : Ending::Refused;
    }

    // A host that the top-level check refuses even with the fewer labels that an address with a path may have is
    // refused whatever the path holds, so the path is not read.
    bool NoPathSaves() const
    {
        std::vector<Label> last(LastLabels(m_labels).begin(), LastLabels(m_labels).end());
        size_t count = m_labels.size();
        if (m_a < m_b)
        {
            last.push_back(Label{m_a, m_b});
            ++count;
        }
        std::vector<Label> judged(LastLabels(last).begin(), LastLabels(last).end());
        return Judge(Done, count, judged, LongestText, true) == Ending::Refused;
    }

    // Drops the last label with the text from the end of the one before; returns where the address now ends.
    int DropLastLabel()
    {
        const Label dropped = m_labels.back();
        m_labels.pop_back();
        const Label& before = m_labels.back();
        if (const auto* first = FirstAcceptedIn(before.end + 1, dropped.end); first != nullptr && first->second > 0)
            m_t.url.resize(first->second - 1);
        return before.end;
    }

    enum class Verdict
    {
        Accept,
        Retry,
        Fail,
    };

    Verdict TopLevelVerdict(const Label& top, const Label& before) const
    {
        if (top.end - top.begin >= TopLevelSpanBound)
            return Verdict::Retry;
        const auto word = LabelWord(top);
        if (word.size() > MaxTopLevelChars || !IsDomainWord(word))
            return Verdict::Retry;
        if (top.begin < MinTopLevelStart)
            return Verdict::Fail;
        if (!HasOneCase(top) || LooksCapitalised(before))
            return Verdict::Retry;
        return ScriptClasses(top) == ScriptClasses(before) ? Verdict::Accept : Verdict::Retry;
    }

    template <class Visit>
    void ForEachLetter(const Label& label, Visit&& visit) const
    {
        for (int i = std::max(label.begin, 0); i < label.end && i < m_len; ++i)
            if (m_letters[i].code != u' ')
                visit(m_letters[i].code);
    }

    bool HasOneCase(const Label& label) const
    {
        bool same = true;
        int firstCase = -1;
        ForEachLetter(label,
                      [&](uint16_t code)
                      {
                          const int upperCase = torbell::IsUpperCase(code) != 0;
                          if (firstCase < 0)
                              firstCase = upperCase;
                          same = same && upperCase == firstCase;
                      });
        return same;
    }

    // A first letter in upper case and the others not: a word of the sentence, not a host label.
    bool LooksCapitalised(const Label& label) const
    {
        int count = 0;
        bool firstUpper = false;
        bool otherUpper = false;
        ForEachLetter(label,
                      [&](uint16_t code)
                      {
                          const bool upperCase = torbell::IsUpperCase(code) != 0;
                          if (count++ == 0)
                              firstUpper = upperCase;
                          else
                              otherUpper = otherUpper || upperCase;
                      });
        return firstUpper && !otherUpper;
    }

    uint32_t ScriptClasses(const Label& label) const
    {
        uint32_t classes = 0;
        ForEachLetter(label, [&](uint16_t code) { classes |= torbell::ScriptClass(code); });
        return classes;
    }

    DF_PLETTER m_upper;
    DF_PLETTER m_letters;
    int m_len;
    DF_MATCHING& m_m;
    CUrlToken& m_t;
    DF_PATH_VALIDATOR m_validator;
    int m_minLabels = 0;

    int m_pos = 0;
    uint16_t m_c = 0;
    int m_state = FirstChar;
    int m_a = 0;
    int m_b = 0;
    std::vector<Label> m_labels;
    // Each accepted letter's position with the length the address text had before it, by position.
    std::vector<std::pair<int, size_t>> m_accepted;
    bool m_hasPassword = false;
    bool m_hasUser = false;
    bool m_hasPath = false;
    // Whether a parse that found no address may mark its states as dead ends.
    bool m_marksDeadEnds = true;
    bool m_userRunJudged = false;
    // Whether the labels read so far are all the host's, so that a path can be judged before it is read.
    bool m_judgesPaths = true;
    // The state at each letter read, with its position.
    std::vector<std::pair<int, DF_HANDLER_MEMO::ParseStep>> m_trail;
};

} // namespace

int ParseUrl(DF_PLETTER upper, DF_PLETTER letters, int len, DF_MATCHING& m, CUrlToken& t, DF_PATH_VALIDATOR validator,
             int minLabels)
{
    return AddressParse(upper, letters, len, m, t, validator).Run(minLabels);
}
