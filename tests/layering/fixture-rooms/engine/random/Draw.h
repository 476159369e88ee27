#pragma once

int Draw();
