/*
 * Reads the number around a digit in a run of letters and works out from the text which characters
 * are its decimal mark, group mark and sign. ReadNumber takes a snapshot of the conventions from a
 * process-wide store, tries each possible start, and lets NumberParse search by backtracking over
 * a stack of states. An accepted state becomes a token, and its conventions go back into the
 * store, so that later numbers try them first. The store is guarded by a mutex; the parse works on
 * its own copy and holds no lock.
 */
#include "Formatter/DFormat/Tokens/DFNumberParse.h"

#include "Formatter/DFormat/Tokens/DFCharClasses.h"

#include <mutex>
#include <optional>
#include <vector>

namespace
{

// Parse steps, by what the state was reached after.
enum Step : int
{
    // Accept and DeadEnd are final: MoveOn reads nothing from them, and Run either returns the
    // state or backs out of it.
    Accept = 0,
    DeadEnd = 1,
    AtStart = 2,
    AfterDecimalMark = 3,
    AfterLeadingSign = 4,
    AfterDigits = 5,
    AfterGroupMark = 6,
};

// One point of the parse, complete in itself: what was read so far and which conventions are still
// possible. Each step copies the state below and narrows the copy, so popping the stack undoes a
// step.
struct CNumberParseState
{
    // The candidates still open, in order of preference. Once a mark or sign is taken its list
    // holds just that one, so First() then gives the character that was read.
    CNumberConventions open;
    bool decimalTaken = false;
    bool groupTaken = false;
    bool signTaken = false;
    int fractionDigits = 0;
    int integerDigits = 0;
    // The next letter to read; in an accepted state, the exclusive end of the number.
    int pos = 0;
    double value = 0;
    int step = AtStart;

    // Tells a leading sign from a trailing one in StepSign.
    bool HasDigits() const { return integerDigits + fractionDigits > 0; }
};

// The conventions shared by all searches in the process. Every access locks, and nothing hands out
// a reference to the lists, so a caller cannot read them while another thread changes them.
class ConventionStore
{
public:
    CNumberConventions Get() const
    {
        // Returns a copy, so that a parse sees the same lists from start to end even if other
        // threads adapt them meanwhile.
        const std::lock_guard lock(m_mutex);
        return m_conventions;
    }

    // The indices of given follow the order decimal marks, group marks, group styles, sign marks,
    // sign styles, which CNumberFinder::SetConventions must keep to. All the lists change under
    // one lock, so a reader gets them together.
    void Set(const bool* adapt, const CNumberConventions& lists, const bool* given)
    {
        const std::lock_guard lock(m_mutex);
        if (adapt != nullptr)
            m_adapt = *adapt;
        if (given[0])
            m_conventions.decimalMarks = lists.decimalMarks;
        if (given[1])
            m_conventions.groupMarks = lists.groupMarks;
        if (given[2])
            m_conventions.groupStyles = lists.groupStyles;
        if (given[3])
            m_conventions.signMarks = lists.signMarks;
        if (given[4])
            m_conventions.signStyles = lists.signStyles;
    }

    // The conventions of a number found move to the front of their lists.
    void Adapt(const CDFNumberToken& t)
    {
        const std::lock_guard lock(m_mutex);
        if (!m_adapt)
            return;
        // A convention that the number did not show was filled in by MakeNumberToken from the
        // front of the snapshot, so putting it in front again leaves the order alone unless
        // another thread changed it in between.
        m_conventions.decimalMarks.AddFront(t.decimalMark);
        m_conventions.groupMarks.AddFront(t.groupMark);
        m_conventions.groupStyles.AddFront(t.groupStyle);
        m_conventions.signMarks.AddFront(t.signMark);
        m_conventions.signStyles.AddFront(t.signStyle);
    }

private:
    mutable std::mutex m_mutex;
    CNumberConventions m_conventions = InitialNumberConventions();
    bool m_adapt = true;
};

ConventionStore& Store()
{
    static ConventionStore store;
    return store;
}

bool IsAsciiDigit(uint16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A depth-first search with the stack as its memory. It keeps references to the letters and the
// conventions, so both must outlive it.
class NumberParse
{
public:
    NumberParse(const NumberLetters& l, const CNumberConventions& conventions) : m_l(l), m_conventions(conventions) {}

    // The state accepted for a number that starts at s, if any: the top state moves on while it can, a dead one
    // is backed out of, and an accepted one ends the parse unless its own mark follows it.
    std::optional<CNumberParseState> Run(int s)
    {
        // ReadNumber runs one parser from several starts; states left over from a failed run must
        // not take part in the next.
        m_stack.clear();
        CNumberParseState start;
        start.open = m_conventions;
        start.pos = s;
        m_stack.push_back(start);
        while (true)
        {
            // A true result may also mean that the top has just gone dead or been accepted; the
            // next pass then finds it final and goes on below.
            if (MoveOn())
                continue;
            auto& top = m_stack.back();
            if (top.step != Accept)
            {
                if (!BackUp())
                    return std::nullopt;
            }
            else if (IsBeforeOwnMark(top))
                top.step = DeadEnd;
            else
                return top;
        }
    }

private:
    // The first letter from p that is not skipped; none at a break or the end.
    int Next(int p) const
    {
        while (p < m_l.Count() && m_l.IsSkip(p))
            ++p;
        // A break gives the same answer as the end of the run, so callers need only Exists to test
        // for both.
        return p < m_l.Count() && !m_l.IsBreak(p) ? p : m_l.Count();
    }

    bool Exists(int p) const { return p < m_l.Count(); }

    // Tries the steps that the top state may take next, in order; the first that reads pushes its state. When
    // none reads, the state is dead, unless it follows a sign and holds digits: then it is accepted. False for a
    // state that reads nothing more (accepted or dead).
    bool MoveOn()
    {
        bool moved = false;
        switch (m_stack.back().step)
        {
        case AtStart:
            moved = StepSign() || StepDigits() || StepDecimalMark();
            break;
        case AfterLeadingSign:
            moved = StepDigits() || StepDecimalMark();
            break;
        case AfterDigits:
            // The order decides ambiguous text. With the initial conventions a comma may be either
            // mark, and since the group mark is tried first, 123,456 reads as 123456. StepSign has
            // to come last, because it accepts the number even when no sign follows.
            moved = StepGroupMark() || StepDecimalMark() || StepSign();
            break;
        case AfterDecimalMark:
        case AfterGroupMark:
            // A mark must have digits behind it. Otherwise the state dies and BackUp returns to
            // the digits in front: "5." gives 5 and leaves the period outside.
            moved = StepDigits();
            break;
        default:
            return false;
        }
        if (!moved)
        {
            auto& top = m_stack.back();
            top.step = top.step == AfterLeadingSign && top.HasDigits() ? Accept : DeadEnd;
        }
        return true;
    }

    bool StepDecimalMark() { return StepMark(true); }
    bool StepGroupMark() { return StepMark(false); }

    bool StepMark(bool decimal)
    {
        const auto& top = m_stack.back();
        // Once fraction digits are read no further mark fits, so a number has at most one decimal
        // mark and no group mark behind it.
        if (top.fractionDigits > 0)
            return false;
        const int i = Next(top.pos);
        if (!Exists(i))
            return false;
        const auto c = static_cast<char16_t>(m_l.Code(i));
        if (!(decimal ? top.open.decimalMarks : top.open.groupMarks).Contains(c))
            return false;
        // A copy, made before the push below: push_back may move the stack and leave top dangling.
        CNumberParseState next = top;
        next.pos = i + 1;
        if (decimal)
        {
            next.open.decimalMarks.Only(c);
            // One character has one role within a number, so the mark taken is closed for the
            // other roles.
            next.open.groupMarks.Remove(c);
            next.decimalTaken = true;
            next.step = AfterDecimalMark;
        }
        else
        {
            next.open.groupMarks.Only(c);
            next.open.decimalMarks.Remove(c);
            next.groupTaken = true;
            next.step = AfterGroupMark;
        }
        next.open.signMarks.Remove(c);
        m_stack.push_back(next);
        return true;
    }

    bool StepDigits()
    {
        const auto& top = m_stack.back();
        CNumberParseState next = top;
        // Digits right after the decimal mark are the fraction; any others extend the integer
        // part.
        const bool fraction = top.step == AfterDecimalMark;
        constexpr double Tenth = 0.1;
        double weight = Tenth;
        int n = 0;
        int i = top.pos;
        for (; i < m_l.Count() && !m_l.IsBreak(i); ++i)
        {
            // A skipped letter neither ends the run nor counts as a digit, so a number can go on
            // over a wrapped line.
            if (m_l.IsSkip(i))
                continue;
            const uint16_t c = m_l.Code(i);
            if (!IsDigitChar(c))
                break;
            const int digit = static_cast<int>(c) - u'0';
            if (fraction)
            {
                // Each digit weighs a tenth of the one before: the fraction 25 adds 2 * 0.1 and 5
                // * 0.01.
                next.value += digit * weight;
                weight *= Tenth;
            }
            else
                next.value = next.value * 10 + digit;
            ++n;
        }
        if (n == 0)
            return false;
        if (fraction)
            next.fractionDigits += n;
        else
        {
            // Works on the copy, so a run that fits no style fails here and leaves the state on
            // the stack as it was.
            if (!NarrowGroupStyles(next.open.groupStyles, top.integerDigits, n))
                return false;
            next.integerDigits += n;
        }
        next.pos = i;
        next.step = AfterDigits;
        m_stack.push_back(next);
        return true;
    }

    // A run of n digits after k digits read before leaves the group styles that can still hold the number.
    static bool NarrowGroupStyles(COrderedSet<int>& styles, int k, int n)
    {
        constexpr int Two = 2;
        constexpr int Three = 3;
        const bool twos = styles.Contains(DF_GROUP_TWOS);
        const bool threes = styles.Contains(DF_GROUP_THREES);
        const bool none = styles.Contains(DF_GROUP_NONE);
        COrderedSet<int> narrowed;
        // The first run of integer digits; a later one always follows a group mark.
        if (k == 0)
        {
            if (n == Two)
            {
                if (!twos)
                    return false;
                // The first entry is the style that the token reports if a group mark was read, so
                // the order of these additions matters.
                narrowed.AddBack(DF_GROUP_TWOS);
                narrowed.AddBack(DF_GROUP_NONE);
            }
            else if (n == Three)
            {
                if (threes)
                    narrowed.AddBack(DF_GROUP_THREES);
                if (none)
                    narrowed.AddBack(DF_GROUP_NONE);
                if (narrowed.Empty())
                    return false;
            }
            else if (none)
                narrowed.AddBack(DF_GROUP_NONE);
            else
                return true;
        }
        else if (n == Three && threes)
            narrowed.AddBack(DF_GROUP_THREES);
        // After a group mark, two digits go on in groups of two, and so do three after an even count of digits:
        // the last group of a grouping in twos.
        else if (twos && (n == Two || (n == Three && k % 2 == 0)))
            narrowed.AddBack(DF_GROUP_TWOS);
        else
            return false;
        styles = narrowed;
        return true;
    }

    bool StepSign()
    {
        const auto& top = m_stack.back();
        // With no sign mark left nothing is read here, and a state after digits then goes dead,
        // since StepTrailingSign is what accepts it.
        if (top.open.signMarks.Empty())
            return false;
        return top.HasDigits() ? StepTrailingSign() : StepLeadingSign();
    }

    // Fixes the sign for the rest of the number. With a single style left, a number that began
    // with a minus cannot take a trailing one as well.
    static void TakeSign(CNumberParseState& next, int style, char16_t mark)
    {
        next.open.signStyles.Only(style);
        next.open.signMarks.Only(mark);
        next.open.groupMarks.Remove(mark);
        next.open.decimalMarks.Remove(mark);
        next.signTaken = true;
    }

    bool StepLeadingSign()
    {
        const auto& top = m_stack.back();
        const int p0 = Next(top.pos);
        if (!Exists(p0))
            return false;
        const int p1 = Next(p0 + 1);
        const auto c0 = static_cast<char16_t>(m_l.Code(p0));
        const auto& styles = top.open.signStyles;
        int style = 0;
        char16_t mark = c0;
        int pos = p0 + 1;
        if (top.open.signMarks.Contains(c0))
        {
            // The spaced form is tested first because the plain one would match the same minus and
            // leave the blank in front of the digits, where StepDigits stops.
            if (Exists(p1) && m_l.Code(p1) == u' ' && styles.Contains(DF_SIGN_SPACED_BEFORE))
            {
                style = DF_SIGN_SPACED_BEFORE;
                pos = p1 + 1;
            }
            else if (styles.Contains(DF_SIGN_BEFORE))
                style = DF_SIGN_BEFORE;
        }
        if (style == 0 && c0 == u'(' && styles.Contains(DF_SIGN_PARENTHESES))
        {
            style = DF_SIGN_PARENTHESES;
            // Parentheses have no sign character of their own, so 0 stands in the mark list and
            // keeps it from being empty.
            mark = 0;
        }
        if (style == 0)
            return false;
        CNumberParseState next = top;
        TakeSign(next, style, mark);
        next.pos = pos;
        next.step = AfterLeadingSign;
        m_stack.push_back(next);
        return true;
    }

    bool StepTrailingSign()
    {
        const auto& top = m_stack.back();
        const int p0 = Next(top.pos);
        const int p1 = Exists(p0) ? Next(p0 + 1) : m_l.Count();
        const int p2 = Exists(p1) ? Next(p1 + 1) : m_l.Count();
        const int p3 = Exists(p2) ? Next(p2 + 1) : m_l.Count();
        auto isDigit = [&](int p) { return Exists(p) && IsDigitChar(m_l.Code(p)); };
        const auto& styles = top.open.signStyles;
        const auto& marks = top.open.signMarks;
        const uint16_t c0 = Exists(p0) ? m_l.Code(p0) : 0;
        // True only after an opening parenthesis, because TakeSign left that style as the single
        // one.
        const bool opened = top.signTaken && styles.Contains(DF_SIGN_PARENTHESES);
        CNumberParseState next = top;
        next.step = Accept;
        // The look-ahead tells a trailing minus from a subtraction: "5 -" reads as -5, while in "5
        // - 3" and "5 -3" a digit follows and the number ends at 5.
        if (Exists(p0) && c0 == u' ' && Exists(p1) && styles.Contains(DF_SIGN_SPACED_AFTER) &&
            marks.Contains(static_cast<char16_t>(m_l.Code(p1))) && !isDigit(p2) &&
            !(Exists(p2) && m_l.Code(p2) == u' ' && isDigit(p3)))
        {
            TakeSign(next, DF_SIGN_SPACED_AFTER, static_cast<char16_t>(m_l.Code(p1)));
            next.pos = p1 + 1;
        }
        else if (Exists(p0) && styles.Contains(DF_SIGN_AFTER) && marks.Contains(static_cast<char16_t>(c0)) &&
                 !isDigit(p1))
        {
            TakeSign(next, DF_SIGN_AFTER, static_cast<char16_t>(c0));
            next.pos = p0 + 1;
        }
        else if (Exists(p0) && c0 == u')' && styles.Contains(DF_SIGN_PARENTHESES) && opened)
        {
            TakeSign(next, DF_SIGN_PARENTHESES, 0);
            next.pos = p0 + 1;
        }
        else if (opened)
            return false; // an opening parenthesis that was not closed
        else
            KeepLeadingSignOnly(next);
        m_stack.push_back(next);
        return true;
    }

    // A number without a trailing sign keeps a minus read before it: a leading minus negates.
    static void KeepLeadingSignOnly(CNumberParseState& next)
    {
        // After a leading sign just its own style is left, so finding either of these two means a
        // minus was read.
        const bool leading = next.signTaken && (next.open.signStyles.Contains(DF_SIGN_BEFORE) ||
                                                next.open.signStyles.Contains(DF_SIGN_SPACED_BEFORE));
        if (!leading)
            ClearSign(next);
    }

    static void ClearSign(CNumberParseState& next)
    {
        next.signTaken = false;
        // Emptied together with the flag, so that the accepted state offers no sign that was never
        // read.
        next.open.signMarks.Clear();
        next.open.signStyles.Clear();
    }

    // A number does not end right before its own decimal mark, group mark or sign; a mark that was not read
    // counts as code 0.
    bool IsBeforeOwnMark(const CNumberParseState& state) const
    {
        if (state.pos >= m_l.Count())
            return false;
        const uint16_t c = m_l.Code(state.pos);
        // Marks not taken are left out on purpose: a number may end before a comma that it did not
        // use itself.
        const char16_t decimal = state.decimalTaken ? state.open.decimalMarks.First() : char16_t{0};
        const char16_t group = state.groupTaken ? state.open.groupMarks.First() : char16_t{0};
        const char16_t sign = state.signTaken ? state.open.signMarks.First() : char16_t{0};
        return c == decimal || c == group || c == sign;
    }

    // Drops the dead top and takes away from the state below the choice that led to it, so that the same steps
    // are tried with fewer candidates. A state whose choice cannot be taken away is dead too.
    bool BackUp()
    {
        // The start state itself is dead: no reading from this start is left.
        if (m_stack.size() < 2)
            return false;
        // A copy, since pop_back destroys the element and its lists are still needed below.
        const CNumberParseState dead = m_stack.back();
        m_stack.pop_back();
        auto& y = m_stack.back();
        bool removed = false;
        // The flag that differs shows which choice the dead state made on top of this one. If none
        // differs, as after a run of digits, there is nothing to take away and this state dies
        // too. Each call thus shortens a list or kills a state, which is why the loop in Run ends.
        if (dead.signTaken != y.signTaken)
        {
            removed = !dead.open.signStyles.Empty() && y.open.signStyles.Remove(dead.open.signStyles.First());
            if (!y.open.signMarks.Empty())
            {
                y.open.decimalMarks.Remove(y.open.signMarks.First());
                y.open.groupMarks.Remove(y.open.signMarks.First());
            }
        }
        else if (dead.groupTaken != y.groupTaken)
        {
            // In 123,4 this removes the comma from the group marks of the state after 123; that
            // state stays alive, and its next try takes the comma as the decimal mark.
            removed = !dead.open.groupMarks.Empty() && y.open.groupMarks.Remove(dead.open.groupMarks.First());
            if (!y.open.groupMarks.Empty())
            {
                y.open.decimalMarks.Remove(y.open.groupMarks.First());
                y.open.signMarks.Remove(y.open.groupMarks.First());
            }
        }
        else if (dead.decimalTaken != y.decimalTaken)
        {
            removed = !dead.open.decimalMarks.Empty() && y.open.decimalMarks.Remove(dead.open.decimalMarks.First());
            if (!y.open.decimalMarks.Empty())
            {
                y.open.signMarks.Remove(y.open.decimalMarks.First());
                y.open.groupMarks.Remove(y.open.decimalMarks.First());
            }
        }
        if (!removed)
            y.step = DeadEnd;
        return true;
    }

    const NumberLetters& m_l;
    // Refers to the caller's snapshot and not to the store, so adapting the store cannot change a
    // running parse.
    const CNumberConventions& m_conventions;
    std::vector<CNumberParseState> m_stack;
};

// The letter before index from, over skip letters, at or above lastEnd; -1 when there is none.
int LetterBefore(const NumberLetters& l, int from, int lastEnd)
{
    int j = from - 1;
    while (j > lastEnd && l.IsSkip(j))
        --j;
    // Letters before lastEnd are out of reach, so a sign in front of that index is not used for
    // this number.
    return j >= lastEnd && j >= 0 && !l.IsBreak(j) ? j : -1;
}

// Where a number at digit d may start, farthest first: at a sign or parenthesis before it, or at the digit.
int NumberStarts(const NumberLetters& l, int d, int lastEnd, const CNumberConventions& c, std::array<int, 3>& starts)
{
    const int prev1 = LetterBefore(l, d, lastEnd);
    const int prev2 = prev1 >= 0 ? LetterBefore(l, prev1, lastEnd) : -1;
    if (prev1 >= 0 && IsAsciiDigit(l.Code(prev1)))
        return 0; // a number never starts inside a run of digits
    int n = 0;
    // A sign or blank that carries the line-end flag is not joined to a number on the next line.
    if (prev1 >= 0 && !l.IsLineEnd(prev1))
    {
        const auto code = static_cast<char16_t>(l.Code(prev1));
        if (code == u'(' || c.signMarks.Contains(code))
            starts[n++] = prev1;
        else if (code == u' ' && prev2 >= 0 && c.signMarks.Contains(static_cast<char16_t>(l.Code(prev2))))
        {
            // For "- 5" the starts are the minus, the blank and the digit, in this order. That is
            // the largest count there can be, and the array has room for exactly three.
            starts[n++] = prev2;
            starts[n++] = prev1;
        }
    }
    // The digit always comes last, as the start that remains when the sign or parenthesis leads to
    // no number.
    starts[n++] = d;
    return n;
}

std::unique_ptr<CDFNumberToken> MakeNumberToken(const CDFToken& prototype, const CNumberParseState& state, int low,
                                                const CNumberConventions& defaults)
{
    auto t = CloneAs<CDFNumberToken>(prototype);
    if (t == nullptr)
        return nullptr;
    constexpr int LowByte = 0xFF;
    t->low = low;
    t->high = state.pos;
    // The parse collects the value without its sign; every sign style, parentheses included,
    // negates it here.
    t->value = state.signTaken ? -state.value : state.value;
    t->decimalMark = state.decimalTaken ? state.open.decimalMarks.First() : defaults.decimalMarks.First();
    t->fractionDigits = static_cast<uint8_t>(state.fractionDigits & LowByte);
    t->groupMark = state.groupTaken ? state.open.groupMarks.First() : defaults.groupMarks.First();
    // The style counts only if a group mark was read; otherwise the candidates left in the state
    // say nothing about the text, and the preferred style is reported.
    t->groupStyle = state.groupTaken ? state.open.groupStyles.First() : defaults.groupStyles.First();
    t->signMark = state.signTaken ? state.open.signMarks.First() : defaults.signMarks.First();
    t->signStyle = state.signTaken ? state.open.signStyles.First() : defaults.signStyles.First();
    // Form 2 means that all digits stand behind the decimal mark, form 1 anything else.
    t->form = state.fractionDigits > 0 && state.integerDigits == 0 ? 2 : 1;
    return t;
}

} // namespace

// The order within each list is the order of preference until numbers found or SetConventions
// change it. The comma is in both mark lists, so the digits around it have to settle its role.
CNumberConventions InitialNumberConventions()
{
    CNumberConventions c;
    c.decimalMarks.AddBack(u'.');
    c.decimalMarks.AddBack(u',');
    c.groupMarks.AddBack(u',');
    c.groupMarks.AddBack(u';');
    for (int style : {DF_GROUP_NONE, DF_GROUP_THREES, DF_GROUP_TWOS})
        c.groupStyles.AddBack(style);
    c.signMarks.AddBack(u'-');
    for (int style : {DF_SIGN_PARENTHESES, DF_SIGN_SPACED_BEFORE, DF_SIGN_BEFORE, DF_SIGN_AFTER, DF_SIGN_SPACED_AFTER})
        c.signStyles.AddBack(style);
    return c;
}

int ReadNumber(const NumberLetters& letters, int lastEnd, DF_MATCHING& m, const CDFToken& prototype, TokenList& out)
{
    // Saved first, because the loop overwrites m.last with each start it tries.
    const int d = m.last;
    const CNumberConventions conventions = Store().Get();
    std::array<int, 3> starts{};
    const int count = NumberStarts(letters, d, lastEnd, conventions, starts);
    NumberParse parse(letters, conventions);
    for (int k = 0; k < count; ++k)
    {
        m.first = m.last = starts[k];
        const auto accepted = parse.Run(starts[k]);
        if (!accepted.has_value())
            continue;
        // The first start that gives a number wins, and as the farthest comes first, a sign is
        // taken in when it can be. The result is the exclusive end of the token, or 0 when no
        // start leads to a number.
        auto t = MakeNumberToken(prototype, *accepted, starts[k], conventions);
        if (t == nullptr)
            return 0;
        Store().Adapt(*t);
        const int high = t->high;
        out.push_back(std::move(t));
        return high;
    }
    return 0;
}

CNumberFinder::CNumberFinder()
{
    // All ten digits share one handler, so a search stops at a digit and never at a sign;
    // NumberStarts has to look backwards for what stands in front.
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        AddKeyword(DF_KEYWORD{std::u16string(1, digit), OnKeyword});
}

void CNumberFinder::SetConventions(const bool* adapt, const COrderedSet<char16_t>* decimalMarks,
                                   const COrderedSet<char16_t>* groupMarks, const COrderedSet<int>* groupStyles,
                                   const COrderedSet<char16_t>* signMarks, const COrderedSet<int>* signStyles)
{
    // A null pointer means that the list stays as it is: its entry here remains empty and its flag
    // in given is false, so the store ignores it.
    CNumberConventions lists;
    const bool given[] = {decimalMarks != nullptr, groupMarks != nullptr, groupStyles != nullptr, signMarks != nullptr,
                          signStyles != nullptr};
    if (decimalMarks != nullptr)
        lists.decimalMarks = *decimalMarks;
    if (groupMarks != nullptr)
        lists.groupMarks = *groupMarks;
    if (groupStyles != nullptr)
        lists.groupStyles = *groupStyles;
    if (signMarks != nullptr)
        lists.signMarks = *signMarks;
    if (signStyles != nullptr)
        lists.signStyles = *signStyles;
    Store().Set(adapt, lists, given);
}

CNumberConventions CNumberFinder::Conventions()
{
    // A copy as of now; changing it has no effect on later searches.
    return Store().Get();
}

int CNumberFinder::OnKeyword(DF_PLETTER, DF_PLETTER letters, int lastEnd, int len, DF_MATCHING& m,
                             const CDFToken& prototype, TokenList& out)
{
    return ReadNumber(NumberLetters(letters, len), lastEnd, m, prototype, out);
}

const CNumberFinder& NumberFinder()
{
    // One finder for the process, built on the first call. GetFinder returns its address for every
    // number token.
    static const CNumberFinder finder;
    return finder;
}

const CWordsFinder* CDFNumberToken::GetFinder() const
{
    return &NumberFinder();
}
