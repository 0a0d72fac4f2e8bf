// The list windows of each command by name: each class is the class of its kind of list for
// its command number. ComNNListPalette and ComNNListClient make a command's first list,
// ComNNbListPalette and ComNNbListClient the second list of a two-stage command, and
// ComNNDaimListPalette and ComNNDaimListClient its grid of houses.
#pragma once

#include "platform/Geometry.h"
#include "ui/Com32ListClient.h"
#include "ui/Com44ListClient.h"
#include "ui/CommandGridClient.h"
#include "ui/DaimListPalette.h"
#include "ui/EnvoyListClient.h"
#include "ui/FirstStageListClient.h"
#include "ui/ListPalette.h"
#include "ui/OneStepListClient.h"
#include "ui/RepeatListClient.h"
#include "ui/SecondStageListClient.h"
#include "ui/SecondStageListPalette.h"

// --- first lists -----------------------------------------------------------------------------
class Com12ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
// Like the other frames here, it inherits its base's constructors and adds no state, so it is
// built with the same arguments as a plain ListPalette. It is still a type of its own and can't
// stand in for the frame of another command.
class Com13ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
class Com16ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
// Frames the list of command 17, whose client uses another flow than those of 16, 18 and 19; the
// frames themselves don't differ.
class Com17ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
class Com18ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
class Com19ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
// Commands 24 and 25 list castles, but that is settled in their clients; the frame knows nothing
// of the kind of row.
class Com24ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
class Com25ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
class Com28ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
class Com29ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
class Com30ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
// The client of this command isn't among the short classes below: Com32ListClient keeps a state
// between its two steps and has its own header.
class Com32ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
// Command 33 also has a grid of houses, framed by Com33DaimListPalette, which has a different
// base.
class Com33ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
// Command 36 has three frames: this one for the list, and two DaimListPalette types for its grids.
class Com36ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
class Com37ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
class Com38ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
class Com39ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
// Frames only the first stage of command 40; the second stage has Com40bListPalette, built on
// SecondStageListPalette.
class Com40ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
class Com41ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
class Com42ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
// As with command 32, the client, Com44ListClient, comes from its own header.
class Com44ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
// Commands 52, 53 and 54 have two stages, so each of these frames has a partner with a "b" in its
// name.
class Com52ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
class Com53ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};
class Com54ListPalette final : public ListPalette {
public:
    using ListPalette::ListPalette;
};

// The number passed to the base is what ties the class to its command; nothing checks it against
// the class name, so a copied class needs both changed.
class Com12ListClient final : public RepeatListClient {
public:
    Com12ListClient() : RepeatListClient(12, ListRows::Busyo) {}
};
class Com13ListClient final : public RepeatListClient {
public:
    Com13ListClient() : RepeatListClient(13, ListRows::Busyo) {}
};
// Shares its base with commands 12 and 13 but lists castles, not generals.
class Com24ListClient final : public RepeatListClient {
public:
    Com24ListClient() : RepeatListClient(24, ListRows::Siro) {}
};
class Com25ListClient final : public RepeatListClient {
public:
    Com25ListClient() : RepeatListClient(25, ListRows::Siro) {}
};
// One-step lists choose their behaviour by the Flow value. Commands 16, 18 and 19 share
// ExecuteIfAccepted, though 16 lists castles and the other two generals.
class Com16ListClient final : public OneStepListClient {
public:
    Com16ListClient() : OneStepListClient(16, ListRows::Siro, Flow::ExecuteIfAccepted) {}
};
// The one class here with Flow::ExecuteAlways; its rows are those of commands 18 and 19, so the
// flow is the whole difference besides the number.
class Com17ListClient final : public OneStepListClient {
public:
    Com17ListClient() : OneStepListClient(17, ListRows::Busyo, Flow::ExecuteAlways) {}
};
class Com18ListClient final : public OneStepListClient {
public:
    Com18ListClient() : OneStepListClient(18, ListRows::Busyo, Flow::ExecuteIfAccepted) {}
};
class Com19ListClient final : public OneStepListClient {
public:
    Com19ListClient() : OneStepListClient(19, ListRows::Busyo, Flow::ExecuteIfAccepted) {}
};
// Commands 28, 29 and 30 differ only in their number: corps rows, with Flow::CloseByCancel.
class Com28ListClient final : public OneStepListClient {
public:
    Com28ListClient() : OneStepListClient(28, ListRows::Gundan, Flow::CloseByCancel) {}
};
class Com29ListClient final : public OneStepListClient {
public:
    Com29ListClient() : OneStepListClient(29, ListRows::Gundan, Flow::CloseByCancel) {}
};
class Com30ListClient final : public OneStepListClient {
public:
    Com30ListClient() : OneStepListClient(30, ListRows::Gundan, Flow::CloseByCancel) {}
};
// Corps rows like commands 28 to 30, but with Flow::CloseByDecide, so it can't simply be merged
// with them.
class Com42ListClient final : public OneStepListClient {
public:
    Com42ListClient() : OneStepListClient(42, ListRows::Gundan, Flow::CloseByDecide) {}
};
// The envoy commands 33 and 36 to 39 pass only a number; the kind of row isn't chosen here.
class Com33ListClient final : public EnvoyListClient {
public:
    Com33ListClient() : EnvoyListClient(33) {}
};
class Com36ListClient final : public EnvoyListClient {
public:
    Com36ListClient() : EnvoyListClient(36) {}
};
class Com37ListClient final : public EnvoyListClient {
public:
    Com37ListClient() : EnvoyListClient(37) {}
};
class Com38ListClient final : public EnvoyListClient {
public:
    Com38ListClient() : EnvoyListClient(38) {}
};
class Com39ListClient final : public EnvoyListClient {
public:
    Com39ListClient() : EnvoyListClient(39) {}
};
// The first stage of a two-stage command. It must use the same number as its partner, here 40 in
// Com40bListClient, for both stages to belong to one command.
class Com40ListClient final : public FirstStageListClient {
public:
    Com40ListClient() : FirstStageListClient(40) {}
};
class Com41ListClient final : public FirstStageListClient {
public:
    Com41ListClient() : FirstStageListClient(41) {}
};
// Same base as commands 40 and 41; what sets 52 to 54 apart is the row kind of their second lists.
class Com52ListClient final : public FirstStageListClient {
public:
    Com52ListClient() : FirstStageListClient(52) {}
};
class Com53ListClient final : public FirstStageListClient {
public:
    Com53ListClient() : FirstStageListClient(53) {}
};
class Com54ListClient final : public FirstStageListClient {
public:
    Com54ListClient() : FirstStageListClient(54) {}
};

// --- second lists ----------------------------------------------------------------------------
class Com40bListPalette final : public SecondStageListPalette {
public:
    using SecondStageListPalette::SecondStageListPalette;
};
// Pairs with Com41ListPalette; its base is SecondStageListPalette, so its constructor arguments
// follow that class, not ListPalette.
class Com41bListPalette final : public SecondStageListPalette {
public:
    using SecondStageListPalette::SecondStageListPalette;
};
class Com52bListPalette final : public SecondStageListPalette {
public:
    using SecondStageListPalette::SecondStageListPalette;
};
class Com53bListPalette final : public SecondStageListPalette {
public:
    using SecondStageListPalette::SecondStageListPalette;
};
class Com54bListPalette final : public SecondStageListPalette {
public:
    using SecondStageListPalette::SecondStageListPalette;
};
// Second lists take a size when built, which is passed on to the base unchanged. `explicit` keeps
// a bare TSize from turning into a window by accident.
class Com40bListClient final : public SecondStageListClient {
public:
    explicit Com40bListClient(TSize firstSize) : SecondStageListClient(40, ListRows::Busyo, firstSize) {}
};
// The only second list of provinces; command 40 lists generals, and 52 to 54 castles.
class Com41bListClient final : public SecondStageListClient {
public:
    explicit Com41bListClient(TSize firstSize) : SecondStageListClient(41, ListRows::Kuni, firstSize) {}
};
// Uses ListRows::TargetSiro, a separate kind from the ListRows::Siro of commands 16, 24 and 25;
// the two mustn't be swapped.
class Com52bListClient final : public SecondStageListClient {
public:
    explicit Com52bListClient(TSize firstSize) : SecondStageListClient(52, ListRows::TargetSiro, firstSize) {}
};
class Com53bListClient final : public SecondStageListClient {
public:
    explicit Com53bListClient(TSize firstSize) : SecondStageListClient(53, ListRows::TargetSiro, firstSize) {}
};
// Matches the second lists of 52 and 53 in all but the number.
class Com54bListClient final : public SecondStageListClient {
public:
    explicit Com54bListClient(TSize firstSize) : SecondStageListClient(54, ListRows::TargetSiro, firstSize) {}
};

// --- grids of houses --------------------------------------------------------------------------
class Com08DaimListPalette final : public DaimListPalette {
public:
    using DaimListPalette::DaimListPalette;
};
class Com33DaimListPalette final : public DaimListPalette {
public:
    using DaimListPalette::DaimListPalette;
};
class Com36DaimListPalette final : public DaimListPalette {
public:
    using DaimListPalette::DaimListPalette;
};
// Gives the second grid of command 36 a frame type distinct from Com36DaimListPalette, though both
// are built the same way.
class Com36InfoDaimListPalette final : public DaimListPalette {
public:
    using DaimListPalette::DaimListPalette;
};
class Com37DaimListPalette final : public DaimListPalette {
public:
    using DaimListPalette::DaimListPalette;
};
class Com38DaimListPalette final : public DaimListPalette {
public:
    using DaimListPalette::DaimListPalette;
};
class Com39DaimListPalette final : public DaimListPalette {
public:
    using DaimListPalette::DaimListPalette;
};
// The grids of commands 33 and 36 to 39 pass their number to CommandGridClient, unlike the two
// grids at the end, which derive from DaimListClient directly.
class Com33DaimListClient final : public CommandGridClient {
public:
    Com33DaimListClient() : CommandGridClient(33) {}
};
// The grid in which a house is chosen for command 36; Com36InfoDaimListClient is a separate class
// with another base.
class Com36DaimListClient final : public CommandGridClient {
public:
    Com36DaimListClient() : CommandGridClient(36) {}
};
class Com37DaimListClient final : public CommandGridClient {
public:
    Com37DaimListClient() : CommandGridClient(37) {}
};
class Com38DaimListClient final : public CommandGridClient {
public:
    Com38DaimListClient() : CommandGridClient(38) {}
};
class Com39DaimListClient final : public CommandGridClient {
public:
    Com39DaimListClient() : CommandGridClient(39) {}
};
// The information grid of command 8: a click asks for the house's information.
class Com08DaimListClient final : public DaimListClient {
public:
    // The base gets no command number, so the 8 is written in the body of this override. The
    // result is 0 with or without a host.
    int SelectDaimyo(int house) override;
};
// The outcome of an envoy, shown until the player closes it.
class Com36InfoDaimListClient final : public DaimListClient {
public:
    // The rank buttons are hidden once, at construction. Clicks on houses aren't overridden here,
    // so they get the base's handling.
    Com36InfoDaimListClient() { HideRankButtons(true); }
};
