/*
 * Turns script text into a program that the interpreter can run. ParseScript has the text split
 * into tokens and gives them to a Parser, whose Run reads statements until the tokens end or an
 * error is set. Expressions go into one flat list and are referred to by index, while statements
 * nest through their bodies. The methods share the read position, the block depth and the first
 * error; after an error they return without undoing anything, and Run hands out no program. Kinds
 * of arguments are checked as far as the text shows them, and the contents of variables are left
 * to the run.
 */
#include "sim/caos/Parser.h"

#include "sim/caos/Tokenizer.h"

#include <optional>
#include <utility>
#include <vector>

namespace Orvanta::Sim {

namespace {

// What a command or function expects of one argument.
enum class Want { Number, String, Agent, Anything };

// Gives the wording for messages such as "OUTS needs a string"; Anything falls out of the switch
// and becomes "a value".
const char* WantName(Want want)
{
    switch (want) {
    case Want::Number:
        return "a number";
    case Want::String:
        return "a string";
    case Want::Agent:
        return "an agent";
    case Want::Anything:
        break;
    }
    return "a value";
}

const char* TypeName(StaticType type)
{
    switch (type) {
    case StaticType::Integer:
        return "an integer";
    case StaticType::Float:
        return "a float";
    case StaticType::String:
        return "a string";
    case StaticType::Agent:
        return "an agent";
    case StaticType::Variable:
        break;
    }
    return "a variable";
}

bool Fits(Want want, StaticType type)
{
    // What a variable holds is known only at run time, so it fits everywhere. OUTS VA00 parses,
    // and the interpreter decides when it gets there.
    if (type == StaticType::Variable || want == Want::Anything) {
        return true;
    }
    switch (want) {
    case Want::Number:
        // Floats are let through even where a whole number is used; the interpreter cuts them, so
        // KILL AGNT 7.9 looks up agent 7.
        return type == StaticType::Integer || type == StaticType::Float;
    case Want::String:
        return type == StaticType::String;
    case Want::Agent:
        return type == StaticType::Agent;
    case Want::Anything:
        break;
    }
    return true;
}

// Which comparisons two statically known kinds allow: numbers with numbers,
// strings with strings, agents with agents (equality only).
enum class Family { Number, String, Agent, Unknown };

// Integers and floats share a family so that 1 LT 1.5 is allowed. A variable is Unknown, which
// puts the check off until the run.
Family FamilyOf(StaticType type)
{
    switch (type) {
    case StaticType::Integer:
    case StaticType::Float:
        return Family::Number;
    case StaticType::String:
        return Family::String;
    case StaticType::Agent:
        return Family::Agent;
    case StaticType::Variable:
        break;
    }
    return Family::Unknown;
}

// Expects words in lower case, as the tokens have them. The empty result for other words also lets
// ParseExpression tell a misplaced relation from an unknown word.
std::optional<Relation> RelationOf(const std::string& word)
{
    if (word == "eq" || word == "=")
        return Relation::Eq;
    if (word == "ne" || word == "<>" || word == "!=")
        return Relation::Ne;
    if (word == "gt" || word == ">")
        return Relation::Gt;
    if (word == "lt" || word == "<")
        return Relation::Lt;
    if (word == "ge" || word == ">=")
        return Relation::Ge;
    if (word == "le" || word == "<=")
        return Relation::Le;
    return std::nullopt;
}

// VA00 to VA99 (already folded to lower case).
std::optional<int> VariableOf(const std::string& word)
{
    // The exact length rules out forms such as "va7" and "va100".
    if (word.size() == 4 && word[0] == 'v' && word[1] == 'a' && word[2] >= '0' && word[2] <= '9' && word[3] >= '0' &&
        word[3] <= '9') {
        // For "va07" this is 0 * 10 + 7, so the result stays within 0 to 99, the range the
        // interpreter's array covers.
        return (word[2] - '0') * 10 + (word[3] - '0');
    }
    return std::nullopt;
}

// Puts folded words back into capitals for messages. Only a to z change, whatever the locale.
std::string Upper(const std::string& word)
{
    std::string text = word;
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// Parses one token list, once: Run moves the finished program out. The tokens aren't changed while
// parsing, so references to them stay valid as the position moves on.
class Parser {
public:
    explicit Parser(std::vector<Token> scanned) : tokens(std::move(scanned)) {}

    ParseResult Run()
    {
        ParseResult result;
        // Parsing ends at the first error, with no attempt to pick up again after it.
        while (!AtEnd() && error.empty()) {
            const Token& token = Peek();
            // ParseBlock consumes the closing word of each block it reads, so one that turns up at
            // the top level has no block to close.
            if (token.kind == TokenKind::Word && (token.text == "next" || token.text == "endi")) {
                Fail(Upper(token.text) + " without " + (token.text == "next" ? "ENUM" : "DOIF"), token);
                break;
            }
            ParseStatement(program.statements);
        }
        if (!error.empty()) {
            result.error = error;
            return result;
        }
        result.ok = true;
        result.program = std::move(program);
        return result;
    }

private:
    bool AtEnd() const { return pos >= tokens.size(); }
    // The index isn't checked, so AtEnd must have been ruled out first.
    const Token& Peek() const { return tokens[pos]; }

    void Fail(const std::string& message, const Token& token)
    {
        // The first message wins, so nothing reported while the calls unwind can cover up the
        // original cause.
        if (error.empty()) {
            error = message + " (token " + std::to_string(token.number) + ")";
        }
    }

    void FailAtEnd(const std::string& message)
    {
        if (error.empty()) {
            error = message + " at the end of the script";
        }
    }

    bool PeekWord(const char* word) const { return !AtEnd() && Peek().kind == TokenKind::Word && Peek().text == word; }

    // Returns an index, because a reference into the list could dangle when it grows. Arguments
    // are added before the function that uses them, so an expression refers only to earlier
    // entries.
    ExprId Add(Expr expr)
    {
        program.exprs.push_back(std::move(expr));
        return static_cast<ExprId>(program.exprs.size() - 1);
    }

    // One argument of the kind `want`; false after an error.
    bool ParseArgument(Want want, const std::string& owner, ExprId& id)
    {
        if (AtEnd()) {
            FailAtEnd(owner + " needs " + WantName(want));
            return false;
        }
        // Kept so that an error can quote the first token of the argument, even when the
        // expression goes on over several tokens.
        const Token& start = Peek();
        if (!ParseExpression(id, 0)) {
            return false;
        }
        const StaticType type = program.exprs[id].type;
        if (!Fits(want, type)) {
            Fail(owner + " needs " + WantName(want) + ", not " + TypeName(type) + " like " + DescribeToken(start),
                 start);
            return false;
        }
        return true;
    }

    // Reads one value: a literal, a variable, or a function followed by its arguments. Each
    // function takes a fixed number of them, so no brackets are needed: in RAND 1 TOTL 0 0 0 the
    // second bound is TOTL together with its three numbers. At least one token must be left, which
    // the callers check.
    bool ParseExpression(ExprId& id, std::size_t nesting)
    {
        // Nesting starts at 0 for each argument of a command and grows by one per function level.
        // The limit bounds the recursion here and also in the interpreter's Evaluate, which
        // follows the same tree.
        if (nesting > kMaxExprDepth) {
            Fail("Expression nested too deeply", Peek());
            return false;
        }
        const Token& token = tokens[pos++];
        Expr expr;
        expr.token = token.number;
        switch (token.kind) {
        case TokenKind::Integer:
            expr.type = StaticType::Integer;
            // The literal cases leave op at its default, so that default has to be Literal for the
            // interpreter to return the value stored here.
            expr.literal = token.integer;
            id = Add(std::move(expr));
            return true;
        case TokenKind::Float:
            expr.type = StaticType::Float;
            expr.literal = token.real;
            id = Add(std::move(expr));
            return true;
        case TokenKind::String:
            expr.type = StaticType::String;
            expr.literal = token.text;
            id = Add(std::move(expr));
            return true;
        case TokenKind::Word:
            break;
        }
        const std::string& word = token.text;
        if (const auto variable = VariableOf(word)) {
            expr.op = ExprOp::Variable;
            expr.type = StaticType::Variable;
            expr.variable = *variable;
            id = Add(std::move(expr));
            return true;
        }
        // One row describes a whole function: the kind it yields, how many arguments it takes and
        // the single kind they all must have. In rows with no arguments the wanted kind is never
        // read, which is why TARG can carry Number there.
        struct Function {
            const char* name;
            ExprOp op;
            StaticType type;
            int arguments;
            Want want;
        };
        static constexpr Function kFunctions[] = {
            {"wtik", ExprOp::Wtik, StaticType::Integer, 0, Want::Number},
            {"wnam", ExprOp::Wnam, StaticType::String, 0, Want::Number},
            {"pace", ExprOp::Pace, StaticType::Float, 0, Want::Number},
            {"unid", ExprOp::Unid, StaticType::Integer, 0, Want::Number},
            {"totl", ExprOp::Totl, StaticType::Integer, 3, Want::Number},
            {"rand", ExprOp::Rand, StaticType::Integer, 2, Want::Number},
            {"type", ExprOp::Type, StaticType::Integer, 1, Want::Agent},
            {"fmly", ExprOp::Fmly, StaticType::Integer, 0, Want::Number},
            {"gnus", ExprOp::Gnus, StaticType::Integer, 0, Want::Number},
            {"spcs", ExprOp::Spcs, StaticType::Integer, 0, Want::Number},
            {"targ", ExprOp::Targ, StaticType::Agent, 0, Want::Number},
            {"null", ExprOp::Null, StaticType::Agent, 0, Want::Number},
            {"pntr", ExprOp::Pntr, StaticType::Agent, 0, Want::Number},
            {"sorq", ExprOp::Sorq, StaticType::Integer, 4, Want::Number},
            {"sorc", ExprOp::Sorc, StaticType::String, 4, Want::Number},
            {"agnt", ExprOp::Agnt, StaticType::Agent, 1, Want::Number},
            {"tick", ExprOp::Tick, StaticType::Integer, 0, Want::Number},
            {"paus", ExprOp::Paus, StaticType::Integer, 0, Want::Number},
            {"wpau", ExprOp::Wpau, StaticType::Integer, 0, Want::Number},
            {"wolf", ExprOp::Wolf, StaticType::Integer, 2, Want::Number},
        };
        // A new function needs a row in this table and a case in the interpreter's Evaluate, which
        // fails on an op it doesn't know.
        for (const Function& function : kFunctions) {
            if (word != function.name) {
                continue;
            }
            expr.op = function.op;
            expr.type = function.type;
            for (int i = 0; i < function.arguments; ++i) {
                if (AtEnd()) {
                    FailAtEnd(Upper(word) + " needs " + WantName(function.want));
                    return false;
                }
                // The checks of ParseArgument are repeated here because the nesting count has to
                // be passed on; ParseArgument starts again from 0.
                const Token& start = Peek();
                ExprId argument = 0;
                if (!ParseExpression(argument, nesting + 1)) {
                    return false;
                }
                const StaticType type = program.exprs[argument].type;
                if (!Fits(function.want, type)) {
                    Fail(Upper(word) + " needs " + WantName(function.want) + ", not " + TypeName(type) + " like " +
                             DescribeToken(start),
                         start);
                    return false;
                }
                // The args array must have room for the largest count in the table, which is four,
                // for SORQ and SORC.
                expr.args[static_cast<std::size_t>(i)] = argument;
            }
            id = Add(std::move(expr));
            return true;
        }
        // Words of the comparison syntax get a message of their own, so DOIF EQ 1 says that a
        // value is missing instead of calling EQ unknown.
        if (RelationOf(word) || word == "and" || word == "or") {
            Fail("Expected a value but found " + DescribeToken(token), token);
        } else {
            Fail("Unknown value " + DescribeToken(token), token);
        }
        return false;
    }

    bool ParseComparison(Comparison& comparison)
    {
        // The comparison is placed at its first token, which the interpreter names in run-time
        // errors. The 0 is never kept, since at the end of the script the next call fails.
        const std::size_t startToken = AtEnd() ? 0 : Peek().number;
        if (!ParseArgument(Want::Anything, "DOIF", comparison.left)) {
            return false;
        }
        if (AtEnd()) {
            FailAtEnd("DOIF needs a comparison (EQ, NE, GT, LT, GE or LE)");
            return false;
        }
        const Token& op = Peek();
        const auto relation = op.kind == TokenKind::Word ? RelationOf(op.text) : std::nullopt;
        if (!relation) {
            Fail("Expected EQ, NE, GT, LT, GE or LE but found " + DescribeToken(op), op);
            return false;
        }
        ++pos;
        comparison.relation = *relation;
        comparison.token = startToken;
        if (!ParseArgument(Want::Anything, "DOIF", comparison.right)) {
            return false;
        }
        const Family left = FamilyOf(program.exprs[comparison.left].type);
        const Family right = FamilyOf(program.exprs[comparison.right].type);
        // Rejected here only if both kinds are known: "abc" EQ 1 fails while parsing, but VA00 EQ
        // "abc" waits for the interpreter's Compare.
        if (left != Family::Unknown && right != Family::Unknown && left != right) {
            Fail(std::string("Cannot compare ") + TypeName(program.exprs[comparison.left].type) + " with " +
                     TypeName(program.exprs[comparison.right].type),
                 op);
            return false;
        }
        // One agent is enough for this check, so TARG GT VA00 is refused whatever the variable may
        // hold.
        if ((left == Family::Agent || right == Family::Agent) && *relation != Relation::Eq &&
            *relation != Relation::Ne) {
            Fail("Agents can only be compared with EQ or NE", op);
            return false;
        }
        return true;
    }

    // Adds one join before each further part, so there is always one join fewer than parts, as the
    // interpreter's Holds relies on. The first word other than AND or OR ends the condition and is
    // left for the body.
    bool ParseCondition(Condition& condition)
    {
        Comparison first;
        if (!ParseComparison(first)) {
            return false;
        }
        condition.parts.push_back(first);
        while (PeekWord("and") || PeekWord("or")) {
            condition.joins.push_back(Peek().text == "and" ? Junction::And : Junction::Or);
            ++pos;
            Comparison next;
            if (!ParseComparison(next)) {
                return false;
            }
            condition.parts.push_back(next);
        }
        return true;
    }

    // Statements up to the closing word, which is consumed.
    bool ParseBlock(std::vector<Stmt>& body, const char* closing, const std::string& opener)
    {
        // The limit bounds the recursion between ParseBlock and ParseStatement, and with it that
        // of the interpreter's Execute. The opening command has already been consumed, so there is
        // a token before pos to name in the message.
        if (depth >= kMaxBlockDepth) {
            Fail("Blocks nested more than " + std::to_string(kMaxBlockDepth) + " deep", tokens[pos - 1]);
            return false;
        }
        ++depth;
        while (error.empty()) {
            if (AtEnd()) {
                FailAtEnd(opener + " without " + Upper(closing));
                break;
            }
            if (PeekWord(closing)) {
                ++pos;
                --depth;
                return true;
            }
            const Token& token = Peek();
            // Blocks must close in the reverse order of opening: ENUM 0 0 0 DOIF 1 EQ 1 NEXT fails
            // with "NEXT where ENDI was expected".
            if (token.kind == TokenKind::Word && (token.text == "next" || token.text == "endi")) {
                Fail(Upper(token.text) + " where " + Upper(closing) + " was expected", token);
                break;
            }
            ParseStatement(body);
        }
        --depth;
        return false;
    }

    // Reads one command with its arguments and, for ENUM and DOIF, its body. The statement is
    // added only when complete, because each error returns before the last line. The caller must
    // make sure that a token is left.
    void ParseStatement(std::vector<Stmt>& into)
    {
        const Token& token = tokens[pos];
        if (token.kind != TokenKind::Word) {
            Fail("Expected a command but found " + DescribeToken(token), token);
            return;
        }
        ++pos;
        Stmt stmt;
        stmt.token = token.number;
        const std::string& word = token.text;
        const std::string name = Upper(word);
        if (word == "outs") {
            stmt.op = StmtOp::Outs;
            if (!ParseArgument(Want::String, name, stmt.args[0]))
                return;
        } else if (word == "outv") {
            stmt.op = StmtOp::Outv;
            if (!ParseArgument(Want::Number, name, stmt.args[0]))
                return;
        } else if (word == "inst") {
            stmt.op = StmtOp::Inst;
        } else if (word == "kill") {
            stmt.op = StmtOp::Kill;
            if (!ParseArgument(Want::Agent, name, stmt.args[0]))
                return;
        } else if (word == "dbg:") {
            // DBG: is a token of its own, and the word after it selects the command.
            if (AtEnd()) {
                FailAtEnd("DBG: needs a command");
                return;
            }
            const Token& sub = tokens[pos++];
            if (sub.kind == TokenKind::Word && sub.text == "cpro") {
                stmt.op = StmtOp::DbgCpro;
            } else if (sub.kind == TokenKind::Word && sub.text == "spro") {
                stmt.op = StmtOp::DbgSpro;
            } else if (sub.kind == TokenKind::Word && sub.text == "prof") {
                stmt.op = StmtOp::DbgProf;
            } else {
                Fail("Unknown command DBG: " + DescribeToken(sub), sub);
                return;
            }
        } else if (word == "setv" || word == "addv" || word == "subv" || word == "mulv" || word == "divv") {
            stmt.op = word == "setv"   ? StmtOp::Setv
                      : word == "addv" ? StmtOp::Addv
                      : word == "subv" ? StmtOp::Subv
                      : word == "mulv" ? StmtOp::Mulv
                                       : StmtOp::Divv;
            if (AtEnd()) {
                FailAtEnd(name + " needs a variable VA00 to VA99");
                return;
            }
            const Token& target = tokens[pos];
            // The target isn't parsed as an expression, because it names a place to store into and
            // not a value. SETV VA07 5 keeps 7 in the statement itself and adds only the 5 to the
            // expression list.
            const auto variable = target.kind == TokenKind::Word ? VariableOf(target.text) : std::nullopt;
            if (!variable) {
                Fail(name + " needs a variable VA00 to VA99, not " + DescribeToken(target), target);
                return;
            }
            ++pos;
            stmt.variable = *variable;
            if (!ParseArgument(Want::Number, name, stmt.args[0]))
                return;
        } else if (word == "enum") {
            stmt.op = StmtOp::Enum;
            for (std::size_t i = 0; i < 3; ++i) {
                if (!ParseArgument(Want::Number, name, stmt.args[i]))
                    return;
            }
            // The body starts right after the third number and may be empty if NEXT follows at
            // once.
            if (!ParseBlock(stmt.body, "next", name))
                return;
        } else if (word == "targ") {
            stmt.op = StmtOp::Targ;
            if (!ParseArgument(Want::Agent, name, stmt.args[0]))
                return;
        } else if (word == "tick" || word == "paus") {
            // TARG, TICK and PAUS are commands as well as values, and only their position tells
            // which. In TICK TICK the first word sets the timer rate and the second reads it.
            stmt.op = word == "tick" ? StmtOp::Tick : StmtOp::Paus;
            if (!ParseArgument(Want::Number, name, stmt.args[0]))
                return;
        } else if (word == "doif") {
            stmt.op = StmtOp::Doif;
            if (!ParseCondition(stmt.condition))
                return;
            // An ENDI is required, and there is no branch for a condition that fails.
            if (!ParseBlock(stmt.body, "endi", name))
                return;
        } else {
            Fail("Unknown command " + DescribeToken(token), token);
            return;
        }
        into.push_back(std::move(stmt));
    }

    std::vector<Token> tokens;
    std::size_t pos = 0;
    // The number of blocks open at the moment, raised and lowered only by ParseBlock.
    std::size_t depth = 0;
    Program program;
    // Empty as long as parsing goes well. The loops in Run and ParseBlock stop on it, so a failure
    // must always leave some text here.
    std::string error;
};

}  // namespace

ParseResult ParseScript(std::string_view script)
{
    TokenizeResult tokens = Tokenize(script);
    // An error from the tokenizer is passed on unchanged, and no Parser is made.
    if (!tokens.ok) {
        ParseResult result;
        result.error = std::move(tokens.error);
        return result;
    }
    return Parser(std::move(tokens.tokens)).Run();
}

}  // namespace Orvanta::Sim
