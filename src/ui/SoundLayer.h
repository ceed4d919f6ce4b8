#pragma once
// The sound manager's layers; the values are stored and compared as numbers.
enum class SoundLayer : int { Music = 0, Main = 1, All = 2 };
