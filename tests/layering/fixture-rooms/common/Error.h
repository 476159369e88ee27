#pragma once

int Error();
