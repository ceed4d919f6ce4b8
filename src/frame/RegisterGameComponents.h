#pragma once
// Registers every component class of the game with the component registry, so that object
// templates and scenes can name them. Called once by the program and by test fixtures.
void RegisterGameComponents();
