#pragma once
// What the model's headers need to be handed the static tables: the class by name and the run's tables,
// the default of every prototype read.
class GameTables;

// The run's tables: those the game manager holds once it exists, empty tables before.
const GameTables& currentGameTables();
