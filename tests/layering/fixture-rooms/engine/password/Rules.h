#pragma once

int Rules();
