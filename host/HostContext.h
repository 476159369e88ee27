#pragma once

class RandomSource;
class SiteRulesDatabase;

// What the handlers work with, handed in by the program: the site rules database and the process's one random
// source.
struct HostContext
{
    const SiteRulesDatabase& Sites;
    RandomSource& Random;
};
