// The windows that the policy and operations commands hand their corps to: the second list of
// a two-stage command and the grid of houses of a diplomatic command.
#pragma once

// The corps chosen in the first list, given to the second list of targets now open; -1 none.
int HandChosenCorps();
// The corps the second list of targets holds, -1 none.
int SecondListCorps();
// The envoy corps the open grid of houses holds, -1 none.
int GridCorps();
