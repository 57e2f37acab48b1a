/*
 * Walks a parsed script and carries it out against the host. RunScript parses the text and hands
 * the result to RunProgram, which builds a fresh Machine for that one run. Execute takes
 * statements in order, ExecuteOne carries out one of them, and Evaluate computes the expressions
 * they refer to by index. A failure travels up as a false return with its message kept in one
 * shared field, so a result must be checked before the value beside it is used. The variables,
 * TARG, the output and the step count are shared by all nested blocks.
 */
#include "sim/caos/Interpreter.h"

#include "sim/caos/Parser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace Orvanta::Sim {

namespace {

std::string At(std::size_t token)
{
    return " (token " + std::to_string(token) + ")";
}

// Two's complement wrap-around, as the engine's 32-bit integers behave.
std::int32_t Wrap(std::int64_t value)
{
    // The casts through unsigned types keep the low 32 bits, so 2147483648 becomes -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// The state of a single run. It keeps references to the program and the host, so both must outlive
// it, and Run moves the output or the error out, so it is meant to be called once.
class Machine {
public:
    Machine(const Program& script, IScriptHost& scriptHost, const RunLimits& runLimits)
        : program(script), host(scriptHost), limits(runLimits)
    {
        // Integer 0 rather than an empty value lets a script use a variable it never set: ADDV
        // VA00 5 as the first command leaves the integer 5.
        variables.fill(Value{std::int32_t{0}});
    }

    RunResult Run()
    {
        RunResult result;
        if (!Execute(program.statements)) {
            result.error = std::move(error);
            return result;
        }
        result.ok = true;
        result.output = std::move(output);
        return result;
    }

private:
    // The constant false lets a caller report and give up in one return statement, and the callers
    // above pass that false on until Run sees it.
    bool Fail(std::string message, std::size_t token)
    {
        error = std::move(message) + At(token);
        return false;
    }

    // The cost is added first and compared afterwards, so a run may use up exactly maxSteps. With
    // a limit of 10 and 8 steps taken, a cost of 2 still passes and a cost of 3 stops the script.
    bool Step(std::size_t token, std::uint64_t cost = 1)
    {
        steps += cost;
        if (steps > limits.maxSteps) {
            return Fail("Script stopped after " + std::to_string(limits.maxSteps) + " steps: it runs too long", token);
        }
        return true;
    }

    void Write(std::string_view text)
    {
        // The comparison keeps the unsigned subtraction from going below zero. With a limit of 10
        // and 8 bytes already written, "hello" adds only "he", and later writes add nothing
        // without failing the script.
        const std::size_t room = limits.maxOutputBytes > output.size() ? limits.maxOutputBytes - output.size() : 0;
        output.append(text.substr(0, room));
    }

    // Computes one expression, reaching nested arguments through Integer, Agent and Classify,
    // which call back here. On a false return the content of out means nothing: TOTL, for one,
    // fills it before its cost is charged.
    bool Evaluate(ExprId id, Value& out)
    {
        const Expr& expr = program.exprs[id];
        switch (expr.op) {
        case ExprOp::Literal:
            out = expr.literal;
            return true;
        case ExprOp::Variable:
            // The parser's VariableOf yields 0 to 99, which matches the array's size. Nothing
            // checks the index here, so a program built in another way must keep to that range.
            out = variables[static_cast<std::size_t>(expr.variable)];
            return true;
        case ExprOp::Wtik:
            out = host.ReadWorldTick();
            return true;
        case ExprOp::Wnam:
            out = host.WorldName();
            return true;
        case ExprOp::Pace:
            out = host.Pace();
            return true;
        case ExprOp::Totl: {
            Classifier pattern;
            if (!Classify(expr, pattern, "TOTL"))
                return false;
            std::uint64_t work = 0;
            out = host.CountAgents(pattern, work);
            // The host reports how much it looked at only after counting, so the charge comes last
            // and one count can run past the limit before the script is stopped.
            return Step(expr.token, work);
        }
        case ExprOp::Rand: {
            std::int32_t a = 0;
            std::int32_t b = 0;
            if (!Integer(expr.args[0], "RAND", a) || !Integer(expr.args[1], "RAND", b))
                return false;
            // The bounds are put in ascending order first, so RAND 10 1 asks the host for a number
            // from 1 to 10.
            out = a <= b ? host.RandomBetween(a, b) : host.RandomBetween(b, a);
            return true;
        }
        case ExprOp::Type: {
            AgentRef agent;
            if (!Agent(expr.args[0], "TYPE", agent))
                return false;
            const auto facts = host.DescribeAgent(agent);
            // An agent the host can't describe gives -1 and the script goes on, unlike FMLY, GNUS
            // and SPCS below, which fail in that case.
            out = facts ? facts->type : std::int32_t{-1};
            return true;
        }
        case ExprOp::Fmly:
        case ExprOp::Gnus:
        case ExprOp::Spcs: {
            const char* name = expr.op == ExprOp::Fmly ? "FMLY" : expr.op == ExprOp::Gnus ? "GNUS" : "SPCS";
            const auto facts = host.DescribeAgent(targ);
            if (!facts) {
                return Fail(std::string(name) + " needs TARG to be a living agent", expr.token);
            }
            out = expr.op == ExprOp::Fmly   ? facts->classifier.family
                  : expr.op == ExprOp::Gnus ? facts->classifier.genus
                                            : facts->classifier.species;
            return true;
        }
        case ExprOp::Targ:
            out = targ;
            return true;
        case ExprOp::Null:
            out = AgentRef{};
            return true;
        case ExprOp::Pntr:
            out = host.Pointer();
            return true;
        case ExprOp::Sorq:
        case ExprOp::Sorc: {
            const char* name = expr.op == ExprOp::Sorq ? "SORQ" : "SORC";
            Classifier classifier;
            std::int32_t event = 0;
            // The first three arguments form the classifier and the fourth is the event number, in
            // the order the parser stored them.
            if (!Classify(expr, classifier, name) || !Integer(expr.args[3], name, event))
                return false;
            if (expr.op == ExprOp::Sorq) {
                // A script can ask SORQ first, which answers 1 or 0, because SORC ends the whole
                // run when the script isn't there.
                out = host.FindScript(classifier, event) ? 1 : 0;
                return true;
            }
            std::optional<std::string> source = host.ScriptSource(classifier, event);
            if (!source) {
                return Fail("Script (" + classifier.ToString() + " " + std::to_string(event) + ") not in scriptorium",
                            expr.token);
            }
            out = std::move(*source);
            // Copying the text out costs as writing a report does.
            return Step(expr.token, std::get<std::string>(out).size() / 4);
        }
        case ExprOp::Unid:
        case ExprOp::Tick:
        case ExprOp::Paus:
            // One check serves all three values, so the host is asked about TARG only when it can
            // describe that agent.
            if (!host.DescribeAgent(targ)) {
                return Fail("Invalid TARG", expr.token);
            }
            out = expr.op == ExprOp::Unid   ? host.UniqueId(targ)
                  : expr.op == ExprOp::Tick ? host.TimerRate(targ)
                                            : std::int32_t{host.IsPaused(targ) ? 1 : 0};
            return true;
        case ExprOp::Wpau:
            out = std::int32_t{host.WorldPaused() ? 1 : 0};
            return true;
        case ExprOp::Wolf: {
            std::int32_t andMask = 0;
            std::int32_t eorMask = 0;
            // Both masks are computed before the host is called, so an error in the second one
            // leaves the world's flags as they were.
            if (!Integer(expr.args[0], "WOLF", andMask) || !Integer(expr.args[1], "WOLF", eorMask))
                return false;
            out = host.ChangeWorldFlags(andMask, eorMask);
            return true;
        }
        case ExprOp::Agnt: {
            std::int32_t uniqueId = 0;
            if (!Integer(expr.args[0], "AGNT", uniqueId))
                return false;
            out = host.AgentWithId(uniqueId);
            return true;
        }
        }
        return Fail("Unknown expression", expr.token);
    }

    // A whole number for an integer argument; floats are cut toward zero.
    bool Integer(ExprId id, const char* owner, std::int32_t& out)
    {
        Value value;
        if (!Evaluate(id, value))
            return false;
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            out = *i;
            return true;
        }
        if (const auto* d = std::get_if<double>(&value)) {
            // NaN has to be caught first: it compares false against both limits and would reach
            // the cast, which is undefined for it. The limits then clamp what an integer can't
            // hold, so 3e9 gives 2147483647, while -2.9 is cut to -2.
            if (std::isnan(*d)) {
                out = 0;
            } else if (*d >= 2147483647.0) {
                out = std::numeric_limits<std::int32_t>::max();
            } else if (*d <= -2147483648.0) {
                out = std::numeric_limits<std::int32_t>::min();
            } else {
                out = static_cast<std::int32_t>(*d);
            }
            return true;
        }
        return Fail(std::string(owner) + " needs a number, not " + KindName(value), program.exprs[id].token);
    }

    // The kind is checked again at run time because the parser lets a variable stand for anything.
    // TARG VA00 therefore parses, but fails here, since SETV stores only numbers. NULL counts as
    // an agent and passes.
    bool Agent(ExprId id, const char* owner, AgentRef& out)
    {
        Value value;
        if (!Evaluate(id, value))
            return false;
        if (const auto* agent = std::get_if<AgentRef>(&value)) {
            out = *agent;
            return true;
        }
        return Fail(std::string(owner) + " needs an agent, not " + KindName(value), program.exprs[id].token);
    }

    // Fills the three fields from the first three arguments in order and stops at the first that
    // fails, so the pattern is complete only on a true return.
    bool Classify(const Expr& expr, Classifier& pattern, const char* owner)
    {
        return Integer(expr.args[0], owner, pattern.family) && Integer(expr.args[1], owner, pattern.genus) &&
               Integer(expr.args[2], owner, pattern.species);
    }

    bool Compare(const Comparison& comparison, bool& holds)
    {
        Value left;
        Value right;
        if (!Evaluate(comparison.left, left) || !Evaluate(comparison.right, right))
            return false;
        int order = 0;  // -1, 0 or 1
        const Relation relation = comparison.relation;
        // Two integers are compared as integers. If either side is a float both become doubles,
        // which hold every 32-bit integer exactly, so 3 EQ 3.0 is true.
        if (IsNumber(left) && IsNumber(right)) {
            if (IsInteger(left) && IsInteger(right)) {
                const auto a = std::get<std::int32_t>(left);
                const auto b = std::get<std::int32_t>(right);
                order = a < b ? -1 : (a > b ? 1 : 0);
            } else {
                const double a = AsDouble(left);
                const double b = AsDouble(right);
                order = a < b ? -1 : (a > b ? 1 : 0);
            }
        } else if (IsString(left) && IsString(right)) {
            // Strings are ordered byte by byte with no folding of case, so "B" comes before "a".
            const int c = std::get<std::string>(left).compare(std::get<std::string>(right));
            order = c < 0 ? -1 : (c > 0 ? 1 : 0);
        } else if (IsAgent(left) && IsAgent(right)) {
            if (relation != Relation::Eq && relation != Relation::Ne) {
                return Fail("Agents can only be compared with EQ or NE", comparison.token);
            }
            // Agents have no order. The 1 only means that they differ, which is why the other
            // relations are turned away first.
            order = std::get<AgentRef>(left) == std::get<AgentRef>(right) ? 0 : 1;
        } else {
            return Fail(std::string("Cannot compare ") + KindName(left) + " with " + KindName(right), comparison.token);
        }
        switch (relation) {
        case Relation::Eq:
            holds = order == 0;
            break;
        case Relation::Ne:
            holds = order != 0;
            break;
        case Relation::Gt:
            holds = order > 0;
            break;
        case Relation::Lt:
            holds = order < 0;
            break;
        case Relation::Ge:
            holds = order >= 0;
            break;
        case Relation::Le:
            holds = order <= 0;
            break;
        }
        return true;
    }

    // Every comparison is evaluated; the results are joined from left to right.
    bool Holds(const Condition& condition, bool& holds)
    {
        // A condition needs at least one part and exactly one join fewer than parts, as
        // ParseCondition builds it; this first read isn't guarded.
        if (!Compare(condition.parts[0], holds))
            return false;
        for (std::size_t i = 1; i < condition.parts.size(); ++i) {
            bool next = false;
            if (!Compare(condition.parts[i], next))
                return false;
            // There is no precedence: true OR true AND false is worked out as (true OR true) AND
            // false, which is false. The next part was compared before this line, so an error in
            // it stops the script even when the result was already settled.
            holds = condition.joins[i - 1] == Junction::And ? (holds && next) : (holds || next);
        }
        return true;
    }

    // SETV replaces a variable's value together with its kind, while the other commands combine
    // with what is there. The result stays an integer only when both sides are integers: with 7 in
    // VA00, DIVV VA00 2 leaves 3, but DIVV VA00 2.0 leaves 3.5.
    bool Arithmetic(const Stmt& stmt)
    {
        Value operand;
        if (!Evaluate(stmt.args[0], operand))
            return false;
        const char* name = stmt.op == StmtOp::Setv   ? "SETV"
                           : stmt.op == StmtOp::Addv ? "ADDV"
                           : stmt.op == StmtOp::Subv ? "SUBV"
                           : stmt.op == StmtOp::Mulv ? "MULV"
                                                     : "DIVV";
        if (!IsNumber(operand)) {
            return Fail(std::string(name) + " needs a number, not " + KindName(operand), stmt.token);
        }
        // The operand is already a separate copy at this point, so ADDV VA00 VA00 doubles the
        // variable.
        Value& target = variables[static_cast<std::size_t>(stmt.variable)];
        if (stmt.op == StmtOp::Setv) {
            target = operand;
            return true;
        }
        if (!IsNumber(target)) {
            return Fail(std::string(name) + " needs a variable holding a number, not " + KindName(target), stmt.token);
        }
        const bool integers = IsInteger(target) && IsInteger(operand);
        // Tested as a double before the two branches split, so it catches integer 0 as well as 0.0
        // and -0.0.
        if (stmt.op == StmtOp::Divv && AsDouble(operand) == 0.0) {
            return Fail("Division by zero", stmt.token);
        }
        if (integers) {
            // Sums, differences and products of two 32-bit values fit in 64 bits, so nothing
            // overflows before Wrap cuts the result. For example, 65536 times 65536 is 4294967296,
            // which wraps to 0.
            const std::int64_t a = std::get<std::int32_t>(target);
            const std::int64_t b = std::get<std::int32_t>(operand);
            std::int64_t r = 0;
            switch (stmt.op) {
            case StmtOp::Addv:
                r = a + b;
                break;
            case StmtOp::Subv:
                r = a - b;
                break;
            case StmtOp::Mulv:
                r = a * b;
                break;
            default:
                r = a / b;  // 64-bit, so INT_MIN / -1 wraps instead of trapping
                break;
            }
            target = Wrap(r);
            return true;
        }
        const double a = AsDouble(target);
        const double b = AsDouble(operand);
        switch (stmt.op) {
        case StmtOp::Addv:
            target = a + b;
            break;
        case StmtOp::Subv:
            target = a - b;
            break;
        case StmtOp::Mulv:
            target = a * b;
            break;
        default:
            target = a / b;
            break;
        }
        return true;
    }

    // Runs the top level and, by recursion, the bodies of ENUM and DOIF, so it goes as deep as the
    // script's blocks nest. Each statement is charged before it runs, so even INST costs a step.
    bool Execute(const std::vector<Stmt>& statements)
    {
        for (const Stmt& stmt : statements) {
            if (!Step(stmt.token) || !ExecuteOne(stmt))
                return false;
        }
        return true;
    }

    bool ExecuteOne(const Stmt& stmt)
    {
        switch (stmt.op) {
        case StmtOp::Inst:
            // A request runs whole between two world ticks anyway.
            return true;
        case StmtOp::Outs: {
            Value value;
            if (!Evaluate(stmt.args[0], value))
                return false;
            if (!IsString(value)) {
                return Fail(std::string("OUTS needs a string, not ") + KindName(value), stmt.token);
            }
            Write(std::get<std::string>(value));
            return true;
        }
        case StmtOp::Outv: {
            Value value;
            if (!Evaluate(stmt.args[0], value))
                return false;
            if (!IsNumber(value)) {
                return Fail(std::string("OUTV needs a number, not ") + KindName(value), stmt.token);
            }
            Write(FormatOutv(value));
            return true;
        }
        case StmtOp::Kill: {
            AgentRef agent;
            if (!Agent(stmt.args[0], "KILL", agent))
                return false;
            // Agent accepts NULL as a value, so KILL has to refuse it here.
            if (agent.IsNull()) {
                return Fail("KILL needs an agent, not NULL", stmt.token);
            }
            host.KillAgent(agent);
            return true;
        }
        case StmtOp::DbgCpro:
        case StmtOp::DbgSpro: {
            std::string problem = stmt.op == StmtOp::DbgCpro ? host.ClearProfiler() : host.StopProfiler();
            // An empty text from the host means success. Any other text becomes the script's error
            // word for word, without a token number.
            if (!problem.empty()) {
                error = std::move(problem);
                return false;
            }
            return true;
        }
        case StmtOp::DbgProf: {
            std::string text;
            std::string problem = host.WriteProfile(text);
            if (!problem.empty()) {
                error = std::move(problem);
                return false;
            }
            Write(text);
            // Writing the report is the costly part: it pays by its length,
            // a step for every four bytes (a row takes about a dozen).
            return Step(stmt.token, text.size() / 4);
        }
        case StmtOp::Setv:
        case StmtOp::Addv:
        case StmtOp::Subv:
        case StmtOp::Mulv:
        case StmtOp::Divv:
            return Arithmetic(stmt);
        case StmtOp::Enum: {
            Classifier pattern;
            if (!Integer(stmt.args[0], "ENUM", pattern.family) || !Integer(stmt.args[1], "ENUM", pattern.genus) ||
                !Integer(stmt.args[2], "ENUM", pattern.species)) {
                return false;
            }
            std::uint64_t work = 0;
            // The list is complete before the first turn, so a body that kills agents doesn't
            // disturb the loop.
            const std::vector<AgentRef> agents = host.EnumerateAgents(pattern, work);
            if (!Step(stmt.token, work))
                return false;
            // A nested ENUM gives the outer one its agent back when it ends. If a turn fails TARG
            // isn't restored, which doesn't matter because the run is over.
            const AgentRef saved = targ;
            for (const AgentRef agent : agents) {
                // The turn is charged before the check below, so agents that are skipped count as
                // well.
                if (!Step(stmt.token))
                    return false;
                // An agent killed by an earlier turn has left the world.
                if (!host.DescribeAgent(agent))
                    continue;
                // Set anew on each turn, so a body that changes TARG has no influence on which
                // agent comes next.
                targ = agent;
                if (!Execute(stmt.body))
                    return false;
            }
            targ = saved;
            return true;
        }
        case StmtOp::Targ:
            // TARG changes only if the argument is an agent. NULL is accepted, and commands that
            // need a living target check for one themselves.
            return Agent(stmt.args[0], "TARG", targ);
        case StmtOp::Tick:
        case StmtOp::Paus: {
            std::int32_t value = 0;
            // The argument is computed before TARG is checked, so when both are wrong the message
            // is about the argument.
            if (!Integer(stmt.args[0], stmt.op == StmtOp::Tick ? "TICK" : "PAUS", value))
                return false;
            if (!host.DescribeAgent(targ)) {
                return Fail("Invalid TARG", stmt.token);
            }
            if (stmt.op == StmtOp::Tick) {
                host.SetTimerRate(targ, value);
            } else {
                // Only 1 pauses; any other value lets the agent run.
                host.SetPaused(targ, value == 1);
            }
            return true;
        }
        case StmtOp::Doif: {
            bool holds = false;
            if (!Holds(stmt.condition, holds))
                return false;
            // A condition that doesn't hold is no failure: returning false here would stop the
            // script.
            return holds ? Execute(stmt.body) : true;
        }
        }
        return Fail("Unknown command", stmt.token);
    }

    const Program& program;
    IScriptHost& host;
    RunLimits limits;
    std::array<Value, 100> variables;
    // Starts as the same value that NULL yields, until TARG or ENUM sets it.
    AgentRef targ;
    std::string output;
    std::string error;
    std::uint64_t steps = 0;
};

}  // namespace

// Expects a number, which OUTV makes sure of before calling. Integer 42 gives "42" and 1.5 gives
// "1.500000".
std::string FormatOutv(const Value& value)
{
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*i);
    }
    const double d = AsDouble(value);
    // NaN and the infinities get fixed spellings, and a NaN is shown without its sign.
    if (std::isnan(d)) {
        return "nan";
    }
    if (std::isinf(d)) {
        return d < 0 ? "-inf" : "inf";
    }
    // "%f" without the locale: six digits after the point.
    std::array<char, 400> buffer{};
    // The largest double has 309 digits before the point; with a sign, the point and six decimals
    // that makes 317 characters, so 400 are enough. to_chars writes no terminator, so the text is
    // cut at end.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), d, std::chars_format::fixed, 6);
    if (ec != std::errc()) {
        return "0.000000";
    }
    return std::string(buffer.data(), end);
}

// With a new Machine for each call, neither variables nor TARG nor the step count carry over from
// one run to the next.
RunResult RunProgram(const Program& program, IScriptHost& host, const RunLimits& limits)
{
    return Machine(program, host, limits).Run();
}

RunResult RunScript(std::string_view script, IScriptHost& host, const RunLimits& limits)
{
    // A script that doesn't parse is turned away before the host is called, so a syntax error near
    // its end leaves the world untouched.
    ParseResult parsed = ParseScript(script);
    if (!parsed.ok) {
        RunResult result;
        result.error = std::move(parsed.error);
        return result;
    }
    return RunProgram(parsed.program, host, limits);
}

}  // namespace Orvanta::Sim
