#pragma once

// A parsed CAOS script: a tree of statements over a flat table of
// expressions. The parser checks every statement and the kinds of its
// arguments before anything runs.

#include "sim/caos/Value.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvanta::Sim {

// What an expression is known to produce before the script runs. A variable
// may hold anything, so its kind is only known when it is read.
enum class StaticType : std::uint8_t { Integer, Float, String, Agent, Variable };

enum class ExprOp : std::uint8_t {
    Literal,   // `literal`
    Variable,  // VA00 to VA99, `variable`
    Wtik,      // the world's tick counter
    Wnam,      // the world's name
    Pace,      // the recent ticks' length over the tick interval
    Unid,      // the unique id of TARG
    Totl,      // agents matching family, genus, species (args 0 to 2)
    Rand,      // random integer between args 0 and 1, both ends included
    Type,      // the agent type of arg 0
    Fmly,      // classifier numbers of TARG
    Gnus,
    Spcs,
    Targ,  // the target agent
    Null,  // the null agent
    Pntr,  // the pointer agent
    Sorq,  // 1 when an event script for args 0 to 3 (family, genus, species, event) would run, else 0
    Sorc,  // the source text of the event script installed for exactly args 0 to 3
    Agnt,  // the agent whose unique id is arg 0, or the null agent
    Tick,  // the timer rate of TARG
    Paus,  // 1 when TARG is paused, else 0
    Wpau,  // 1 when the world's ticks are paused, else 0
    Wolf,  // the world flags after (flags AND arg 0) XOR arg 1
};

using ExprId = std::uint32_t;

struct Expr {
    ExprOp op = ExprOp::Literal;
    StaticType type = StaticType::Integer;
    Value literal;
    int variable = 0;
    std::array<ExprId, 4> args{};
    std::size_t token = 0;  // where the expression starts, counted from 1
};

enum class Relation : std::uint8_t { Eq, Ne, Gt, Lt, Ge, Le };
enum class Junction : std::uint8_t { And, Or };

struct Comparison {
    ExprId left = 0;
    Relation relation = Relation::Eq;
    ExprId right = 0;
    std::size_t token = 0;
};

// Comparisons joined by AND and OR, combined strictly from left to right.
struct Condition {
    std::vector<Comparison> parts;
    std::vector<Junction> joins;  // joins[i] stands between parts[i] and parts[i + 1]
};

enum class StmtOp : std::uint8_t {
    Outs,
    Outv,
    Inst,
    Kill,
    DbgCpro,
    DbgSpro,
    DbgProf,
    Setv,
    Addv,
    Subv,
    Mulv,
    Divv,
    Enum,  // args 0 to 2: family, genus, species; body runs once per agent
    Doif,  // body runs when `condition` holds
    Targ,  // arg 0: the agent TARG names from here on (may be the null agent)
    Tick,  // arg 0: TARG's timer rate in ticks, 0 for no timer
    Paus,  // arg 0: 1 pauses TARG, anything else lets it run
};

struct Stmt {
    StmtOp op = StmtOp::Inst;
    std::size_t token = 0;
    int variable = 0;  // SETV and friends
    std::array<ExprId, 3> args{};
    Condition condition;
    std::vector<Stmt> body;
};

struct Program {
    std::vector<Expr> exprs;
    std::vector<Stmt> statements;
};

}  // namespace Orvanta::Sim
